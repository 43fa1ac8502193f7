#include "host/terminal/TerminalKeys.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "console/ConsoleError.h"

namespace korv::terminal {

namespace {

constexpr Instant kAnswerWait = std::chrono::milliseconds(150);

timespec toTimespec(Instant duration) {
  if (duration < Instant::zero()) duration = Instant::zero();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(duration);
  return {static_cast<time_t>(seconds.count()), static_cast<long>((duration - seconds).count())};
}

}  // namespace

TerminalKeys::TerminalKeys(Terminal& terminal, Signals& signals, Renderer& renderer)
    : terminal_(terminal), signals_(signals), renderer_(renderer) {}

Instant TerminalKeys::now() {
  return std::chrono::steady_clock::now().time_since_epoch();
}

std::optional<KeyPress> TerminalKeys::takeKey() {
  pump(now());
  return typeAhead_.take();
}

void TerminalKeys::waitForKey(std::optional<Instant> deadline) {
  while (typeAhead_.empty()) {
    if (deadline && now() >= *deadline) return;
    pump(deadline);
  }
}

void TerminalKeys::sleepUntil(Instant deadline) {
  do {
    pump(deadline);
  } while (now() < deadline);
}

void TerminalKeys::discardKeys() {
  pump(now());
  typeAhead_.clear();
}

void TerminalKeys::awaitAnswers() {
  // The program is ending whatever the signals ask: only the input is waited for, so that answers
  // already on their way are read after a stop signal too.
  const Instant deadline = now() + kAnswerWait;
  while (answersAwaited_ && !inputEnded_ && now() < deadline) {
    pollfd input{Terminal::kInput, POLLIN, 0};
    const timespec timeout = toTimespec(deadline - now());
    const int ready = ::ppoll(&input, 1, &timeout, nullptr);
    if (ready < 0 && errno != EINTR) return;
    if (ready <= 0) continue;
    if (input.revents & POLLIN) {
      readInput();
    } else {
      inputEnded_ = true;
    }
  }
}

void TerminalKeys::pump(std::optional<Instant> until) {
  actOnSignals();
  if (inputEnded_) endProgram();
  const std::optional<Instant> wakeAt = typeAhead_.wakeBy(until);
  pollfd fds[2] = {{Terminal::kInput, POLLIN, 0}, {signals_.wakeDescriptor(), POLLIN, 0}};
  timespec timeout{};
  if (wakeAt) timeout = toTimespec(*wakeAt - now());
  const int ready = ::ppoll(fds, 2, wakeAt ? &timeout : nullptr, nullptr);
  if (ready > 0) {
    if (fds[0].revents & POLLIN) {
      readInput();
    } else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
      inputEnded_ = true;
    }
  }
  typeAhead_.expire(now());
  actOnSignals();
  if (inputEnded_) endProgram();
}

void TerminalKeys::readInput() {
  char bytes[512];
  const ssize_t n = ::read(Terminal::kInput, bytes, sizeof bytes);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) {
    inputEnded_ = true;  // end of input, or the terminal hung up
    return;
  }
  takeAnswers(typeAhead_.feed(std::string_view(bytes, static_cast<std::size_t>(n)), now()));
}

void TerminalKeys::takeAnswers(const std::vector<InputEvent>& answers) {
  for (const InputEvent& answer : answers) {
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
        answersAwaited_ = false;
        break;
    }
  }
}

void TerminalKeys::actOnSignals() {
  respondTo(signals_.take(), *this);
}

void TerminalKeys::endProgram() {
  throw ProgramEnd{0};
}

SignalRequests TerminalKeys::suspend() {
  terminal_.leave();
  signals_.stopProcess();
  return signals_.take();
}

void TerminalKeys::takeTerminalAgain() {
  terminal_.enter();
  renderer_.repaintAll();
}

void TerminalKeys::layOutAgain() {
  renderer_.resize(terminal_.size());
  renderer_.presentAgain();
}

}  // namespace korv::terminal
