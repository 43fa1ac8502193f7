#include "host/terminal/TerminalHost.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace korv::terminal {

namespace {

// Asks whether the terminal speaks the kitty keyboard protocol, its name and version (XTVERSION),
// then for the device attributes that every terminal answers: the answers come as input, and
// nothing waits for them.
constexpr std::string_view kQuestions = "\x1b[?u\x1b[>0q\x1b[c";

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
      keys_(terminal_, signals_, frames_),
      frames_(renderer_, keys_),
      charset_(caps.charset) {}

std::optional<std::string> TerminalHost::whyNoTerminal() {
  if (Terminal::available()) return std::nullopt;
  return "korvellandrix needs a terminal: start it with its input and output on a terminal";
}

std::unique_ptr<TerminalHost> TerminalHost::open(int startWidth, std::string& whyNot) {
  if (const auto refusal = whyNoTerminal()) {
    whyNot = *refusal;
    return nullptr;
  }
  // Read before anything is drawn: a terminal the game cannot draw on is left untouched.
  std::optional<Capabilities> caps =
      readCapabilities(std::getenv("TERM"), std::getenv("COLORTERM"), whyNot);
  if (!caps) return nullptr;
  caps->charset = charsetOfLocale();
  std::unique_ptr<TerminalHost> host(new TerminalHost(startWidth, *caps));
  if (!host->terminal_.open() || !host->signals_.install()) {
    whyNot = "korvellandrix cannot set up the terminal";
    host->restored_ = true;
    return nullptr;
  }
  std::set_terminate(terminateAfterRestoring);
  // A library that ends the process by exit() still leaves the terminal as it was.
  std::atexit([] { Terminal::leaveFromSignal(); });
  host->terminal_.useCapabilities(*caps);
  host->terminal_.enter();
  host->terminal_.write(kQuestions);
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
