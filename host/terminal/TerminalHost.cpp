#include "host/terminal/TerminalHost.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace korv::terminal {

namespace {

// The questions to the terminal at start-up: whether it speaks the kitty keyboard protocol, its
// cursor style, which terminal it is (for the cursor style too), its name and version (XTVERSION,
// for double-width lines), and last its primary device attributes, which every terminal answers.
// The answers come as input, in order, and nothing waits for them: each tells of the terminal as
// it was when the question reached it, before anything was changed.
constexpr std::string_view kAskKeyboardProtocol = "\x1b[?u";
constexpr std::string_view kAskCursorStyle = "\x1bP$q q\x1b\\";
constexpr std::string_view kAskTerminalType = "\x1b[>c";
constexpr std::string_view kAskNameAndVersion = "\x1b[>0q";
constexpr std::string_view kAskDeviceAttributes = "\x1b[c";

// Not asked about the cursor style: the Linux console, which shows a device control string's text
// rather than take it (and older ones the last letter of CSI > c), and GNU screen, which hands the
// string's text to the terminal it runs in.
bool askedAboutTheCursor(std::string_view terminalName) {
  return !terminalName.starts_with("linux") && !terminalName.starts_with("screen");
}

std::string startUpQuestions(const char* terminalName) {
  std::string questions(kAskKeyboardProtocol);
  if (askedAboutTheCursor(terminalName ? terminalName : "")) {
    questions += kAskCursorStyle;
    questions += kAskTerminalType;
  }
  questions += kAskNameAndVersion;
  questions += kAskDeviceAttributes;
  return questions;
}

[[noreturn]] void terminateAfterRestoring() {
  Terminal::leaveFromSignal();
  if (const std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "korvellandrix: %s\n", e.what());
    } catch (...) {
    }
  }
  std::abort();
}

}  // namespace

TerminalHost::TerminalHost(int startWidth, const Capabilities& caps)
    : renderer_(
          [this](std::string_view bytes) {
            if (terminal_.entered()) terminal_.write(bytes);
          },
          terminal_.size(), caps, startWidth),
      input_(terminal_, signals_),
      loop_(input_),
      frames_(renderer_, loop_),
      signalActions_(input_, terminal_, signals_, frames_),
      answers_(input_, terminal_, frames_),
      keys_(loop_, input_, renderer_),
      charset_(caps.charset) {
  loop_.add(signalActions_);
  loop_.add(input_);
  loop_.add(answers_);
  loop_.add(frames_);
}

std::optional<std::string> TerminalHost::whyNoTerminal() {
  if (Terminal::available()) return std::nullopt;
  return "korvellandrix needs a terminal: start it with its input and output on a terminal";
}

TerminalHost::Opening TerminalHost::open(int startWidth) {
  if (auto refusal = whyNoTerminal()) return {nullptr, std::move(*refusal)};
  // Read before anything is drawn: a terminal the game cannot draw on is left untouched.
  std::string whyNot;
  std::optional<Capabilities> caps =
      readCapabilities(std::getenv("TERM"), std::getenv("COLORTERM"), whyNot);
  if (!caps) return {nullptr, whyNot};
  caps->charset = charsetOfLocale();
  std::unique_ptr<TerminalHost> host(new TerminalHost(startWidth, *caps));
  if (!host->terminal_.open() || !host->signals_.install()) {
    host->restored_ = true;
    return {nullptr, "korvellandrix cannot set up the terminal"};
  }
  std::set_terminate(terminateAfterRestoring);
  // A library that ends the process by exit() still leaves the terminal as it was.
  std::atexit([] { Terminal::leaveFromSignal(); });
  host->terminal_.useCapabilities(*caps);
  host->terminal_.enter();
  host->terminal_.write(startUpQuestions(std::getenv("TERM")));
  host->terminal_.silenceStandardError();
  return {std::move(host), {}};
}

TerminalHost::~TerminalHost() {
  restore();
}

void TerminalHost::restore() {
  if (restored_) return;
  restored_ = true;
  if (terminal_.entered()) answers_.awaitAnswers();
  terminal_.leave();
  terminal_.restoreStandardError();
  signals_.endByStopSignal();
}

void TerminalHost::printAfterEnd(const std::vector<Text>& lines) {
  const Glyphs glyphs(charset_);
  std::string text;
  for (const Text& line : lines) {
    for (const char code : line) text += glyphs.narrow(static_cast<std::uint8_t>(code));
    text += '\n';
  }
  terminal_.write(text);
}

}  // namespace korv::terminal
