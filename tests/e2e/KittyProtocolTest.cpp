// The kitty keyboard protocol end to end: the probe runs on a pseudo-terminal whose other end
// plays a terminal that answers the start-up questions (or does not), sends keys, and reads what
// the program writes.

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>

namespace {

using namespace std::chrono_literals;

constexpr std::string_view kQuestions = "\x1b[?u\x1b[>0q\x1b[c";
constexpr std::string_view kPush = "\x1b[>1u";
constexpr std::string_view kPop = "\x1b[<u";
constexpr std::string_view kMainScreen = "\x1b[?1049l";

// The probe on a pseudo-terminal of 25 rows by 40 columns (one column a cell, so drawn text
// reads as it stands).
class FakeTerminal {
 public:
  FakeTerminal() {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 40;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      setenv("TERM", "xterm-256color", 1);
      execl(KORV_PROBE_PATH, KORV_PROBE_PATH, static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~FakeTerminal() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }

  bool started() const { return pid_ > 0; }

  void send(std::string_view bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // Reads the program's output until `text` has come (true) or two seconds have passed. Text is
  // looked for in the output with its sequences taken out, a move right counting as blanks
  // (the renderer moves over blanks the terminal already shows); sequences are looked for in
  // the output itself.
  bool waitFor(std::string_view text) {
    const bool sequence = text.front() == '\x1b';
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    for (;;) {
      const std::string haystack = sequence ? output_ : shownText(output_);
      const std::size_t at = haystack.find(text);
      if (at != std::string::npos) return true;
      if (std::chrono::steady_clock::now() > deadline || !readSome()) return false;
    }
  }

  // Reads everything up to the program's end; its exit status.
  int end() {
    while (readSome()) {
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    ended_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  const std::string& output() const { return output_; }

 private:
  bool readSome() {
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, 100) <= 0) return true;  // nothing yet
    char bytes[4096];
    const ssize_t n = read(master_, bytes, sizeof bytes);
    if (n <= 0) return false;  // the program has ended
    output_.append(bytes, static_cast<std::size_t>(n));
    return true;
  }

  static std::string shownText(const std::string& out) {
    std::string text;
    for (std::size_t i = 0; i < out.size(); ++i) {
      if (out[i] != '\x1b' || i + 1 >= out.size() || out[i + 1] != '[') {
        text += out[i];
        continue;
      }
      std::size_t end = i + 2;
      while (end < out.size() && (out[end] < 0x40 || out[end] > 0x7e)) ++end;
      if (end < out.size() && out[end] == 'C') {
        const std::string count = out.substr(i + 2, end - i - 2);
        text.append(count.empty() ? 1 : std::stoul(count), ' ');
      }
      i = end;
    }
    return text;
  }

  int master_ = -1;
  pid_t pid_ = -1;
  bool ended_ = false;
  std::string output_;
};

// A terminal that speaks the protocol gets it pushed, reports keypad keys apart from the main
// row's digits, and has it popped before the main screen comes back.
TEST(KittyProtocol, PushedWhereTheTerminalAnswersAndPoppedAtTheEnd) {
  FakeTerminal terminal;
  ASSERT_TRUE(terminal.started());
  ASSERT_TRUE(terminal.waitFor(kQuestions));
  terminal.send("\x1b[?0u\x1b[?62;22c");
  ASSERT_TRUE(terminal.waitFor(kPush));
  ASSERT_TRUE(terminal.waitFor("PROBE READY"));
  terminal.send("\x1b[57400u");  // the keypad's 1
  EXPECT_TRUE(terminal.waitFor("KEY 0: K 49 0"));
  terminal.send("1");  // the main row's 1
  EXPECT_TRUE(terminal.waitFor("KEY 1: C 49 0"));
  terminal.send("\x1b[99;5u");  // Ctrl+C
  EXPECT_TRUE(terminal.waitFor("KEY 2: L 67 2"));
  terminal.send("q");
  EXPECT_EQ(terminal.end(), 0);
  const std::string& out = terminal.output();
  const std::size_t pop = out.rfind(kPop);
  ASSERT_NE(pop, std::string::npos);
  EXPECT_LT(pop, out.rfind(kMainScreen));
}

// A terminal that answers nothing is never waited for, and is never sent the protocol.
TEST(KittyProtocol, NeverWaitedForNorUsedWhereTheTerminalIsSilent) {
  FakeTerminal terminal;
  ASSERT_TRUE(terminal.started());
  ASSERT_TRUE(terminal.waitFor("PROBE READY"));
  terminal.send("q");
  EXPECT_EQ(terminal.end(), 0);
  EXPECT_EQ(terminal.output().find(kPush), std::string::npos);
  EXPECT_EQ(terminal.output().find(kPop), std::string::npos);
}

}  // namespace
