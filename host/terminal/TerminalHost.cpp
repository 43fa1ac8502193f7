#include "host/terminal/TerminalHost.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace korv::terminal {

namespace {

// The questions to the terminal at start-up: whether it speaks the kitty keyboard protocol, its
// cursor style, which terminal it is (for the cursor style too), and last its primary device
// attributes, which every terminal answers. The answers come as input, in order, and nothing waits
// for them: each tells of the terminal as it was when the question reached it, before anything
// was changed.
constexpr std::string_view kAskKeyboardProtocol = "\x1b[?u";
constexpr std::string_view kAskCursorStyle = "\x1bP$q q\x1b\\";
constexpr std::string_view kAskTerminalType = "\x1b[>c";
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

TerminalHost::TerminalHost(int startWidth)
    : renderer_(
          [this](std::string_view bytes) {
            if (terminal_.entered()) terminal_.write(bytes);
          },
          terminal_.size(), colourDepthFrom(std::getenv("COLORTERM")), startWidth),
      keys_(terminal_, signals_, renderer_) {}

std::optional<std::string> TerminalHost::whyNoTerminal() {
  if (Terminal::available()) return std::nullopt;
  return "korvellandrix needs a terminal: start it with its input and output on a terminal";
}

std::unique_ptr<TerminalHost> TerminalHost::open(int startWidth, std::string& whyNot) {
  if (const auto refusal = whyNoTerminal()) {
    whyNot = *refusal;
    return nullptr;
  }
  std::unique_ptr<TerminalHost> host(new TerminalHost(startWidth));
  if (!host->terminal_.open() || !host->signals_.install()) {
    whyNot = "korvellandrix cannot set up the terminal";
    host->restored_ = true;
    return nullptr;
  }
  std::set_terminate(terminateAfterRestoring);
  // A library that ends the process by exit() still leaves the terminal as it was.
  std::atexit([] { Terminal::leaveFromSignal(); });
  host->terminal_.enter();
  host->terminal_.write(startUpQuestions(std::getenv("TERM")));
  host->terminal_.silenceStandardError();
  return host;
}

TerminalHost::~TerminalHost() {
  restore();
}

void TerminalHost::restore() {
  if (restored_) return;
  restored_ = true;
  if (terminal_.entered()) keys_.awaitAnswers();
  terminal_.leave();
  terminal_.restoreStandardError();
  signals_.endByStopSignal();
}

}  // namespace korv::terminal
