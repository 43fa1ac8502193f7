#include "host/terminal/StartUpAnswers.h"

#include <string_view>

namespace korv::terminal {

namespace {

constexpr Instant kAnswerWait = std::chrono::milliseconds(150);

// Whether the terminal's answer to the version question names a terminal that draws DEC's
// double-width lines. TERM cannot tell: terminals that lack them call themselves xterm too.
bool drawsDoubleWidthLines(std::string_view answer) {
  constexpr std::string_view kVersionAnswer = ">|";
  if (!answer.starts_with(kVersionAnswer)) return false;
  answer.remove_prefix(kVersionAnswer.size());
  return answer.starts_with("XTerm(");
}

}  // namespace

std::optional<Instant> StartUpAnswers::nextDue() const {
  if (!input_.answersWaiting()) return std::nullopt;
  return Instant::min();
}

void StartUpAnswers::serve(Instant) {
  for (const InputEvent& answer : input_.takeAnswers()) {
    switch (answer.type) {
      case InputEvent::Type::Key:
        break;
      case InputEvent::Type::KittyFlags:
        terminal_.pushKeyboardProtocol();
        break;
      case InputEvent::Type::CursorStyle:
        terminal_.cursorStyleReported(answer.value);
        break;
      case InputEvent::Type::TerminalType:
        terminal_.terminalTypeReported(answer.value);
        break;
      case InputEvent::Type::DeviceAttributes:
        awaited_ = false;
        break;
      case InputEvent::Type::DeviceString:
        if (drawsDoubleWidthLines(answer.text)) frames_.useDoubleWidthLines();
        break;
    }
  }
}

void StartUpAnswers::awaitAnswers() {
  // The program is ending whatever the signals ask: only the input is waited for, so that answers
  // already on their way are read after a stop signal too.
  const Instant deadline = input_.now() + kAnswerWait;
  while (awaited_ && !input_.ended() && input_.now() < deadline) {
    if (!input_.readUntil(deadline)) return;
    serve(input_.now());
  }
}

}  // namespace korv::terminal
