// The player's cursor style end to end: the probe runs on a pseudo-terminal whose other end plays
// a terminal that reports its cursor style (or tells only which terminal it is, or nothing), and
// the bytes the program leaves with are read back.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <string>

#include "tests/e2e/FakeTerminal.h"

namespace {

using korv::e2e::FakeTerminal;

constexpr std::string_view kAskCursorStyle = "\x1bP$q q\x1b\\";
constexpr std::string_view kAskTerminalType = "\x1b[>c";
constexpr std::string_view kLastQuestion = "\x1b[c";
// What every leave ends with, around the cursor style: colours reset and the screen erased in
// the terminal's own colours, then the cursor shown on the main screen.
constexpr std::string_view kErasedInDefaultColours = "\x1b[0m\x1b[H\x1b[2J";
// xterm's own way back from its alternate screen (terminfo's rmcup) also restores the title.
constexpr std::string_view kUnderlineBackOnXterm = "\x1b[4 q\x1b[?25h\x1b[?1049l\x1b[23;0;0t";
constexpr std::string_view kDefaultBackOnXterm = "\x1b[0 q\x1b[?25h\x1b[?1049l\x1b[23;0;0t";

constexpr int kByKey = 0;  // the probe's own end: the Q key

bool sameLine(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::equal(a.c_cc, a.c_cc + NCCS, b.c_cc);
}

struct Case {
  const char* what;
  const char* terminalName;
  std::string answers;     // sent once the screen is painted, so nothing at start waits for them
  bool asked;              // the terminal is asked for its cursor style and its type
  std::string_view leave;  // what the program leaves with after the colours: the cursor's style
                           // (where the terminal has cursor styles), then its own way back
  int endBy;               // kByKey, or the signal sent from outside
};

// The cursor style comes back as the terminal reported it, whenever the report comes and however
// the program ends; a terminal that reports nothing gets its own default (style 0), except one
// known to read style 0 as something else; a terminal that would show the questions' text is not
// asked, and one without cursor styles has its cursor left alone. The line's settings come back
// every time.
TEST(CursorStyle, PutBackAsThePlayerHadIt) {
  const std::vector<Case> cases = {
      {"reports a steady underline", "xterm-256color",
       "\x1bP1$r4 q\x1b\\\x1b[>41;380;0c\x1b[?64;1;2c", true, kUnderlineBackOnXterm, kByKey},
      {"reports a steady underline, ended by TERM", "xterm-256color",
       "\x1bP1$r4 q\x1b\\\x1b[>41;380;0c\x1b[?64;1;2c", true, kUnderlineBackOnXterm, SIGTERM},
      {"answers nothing", "xterm-256color", "", true, kDefaultBackOnXterm, kByKey},
      {"answers nothing, ended by HUP", "xterm-256color", "", true, kDefaultBackOnXterm, SIGHUP},
      {"rxvt-unicode: tells its type only", "rxvt-unicode-256color", "\x1b[>85;95;0c\x1b[?1;2c",
       true, "\x1b[?25h\x1b[r\x1b[?1049l", kByKey},
      {"the Linux console: not asked", "linux", "\x1b[?6c", false, "\x1b[?25h", kByKey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeTerminal terminal(KORV_PROBE_PATH, c.terminalName);
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.waitFor(kLastQuestion));
    ASSERT_TRUE(terminal.waitFor("PROBE READY"));
    EXPECT_EQ(terminal.output().find(kAskCursorStyle) != std::string::npos, c.asked);
    EXPECT_EQ(terminal.output().find(kAskTerminalType) != std::string::npos, c.asked);
    terminal.send(c.answers);
    if (c.endBy == kByKey) {
      terminal.send("Q");
    } else {
      kill(terminal.pid(), c.endBy);
    }
    const int status = terminal.end();
    if (c.endBy == kByKey) {
      EXPECT_EQ(status, 0);
    } else {
      EXPECT_TRUE(WIFSIGNALED(terminal.waitStatus()));
      EXPECT_EQ(status, 128 + c.endBy);
    }
    const std::string leave = std::string(kErasedInDefaultColours) + std::string(c.leave);
    EXPECT_TRUE(terminal.output().ends_with(leave))
        << "ends with: "
        << testing::PrintToString(terminal.output().substr(
               terminal.output().size() - std::min<std::size_t>(40, terminal.output().size())));
    EXPECT_TRUE(sameLine(terminal.settings(), FakeTerminal::lineSettings()));
  }
}

}  // namespace
