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
  if (queue_.empty()) return std::nullopt;
  const KeyPress key = queue_.front();
  queue_.pop_front();
  return key;
}

void TerminalKeys::waitForKey(std::optional<Instant> deadline) {
  while (queue_.empty()) {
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
  queue_.clear();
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
  std::optional<Instant> wakeAt = until;
  if (decoder_.pending() && (!wakeAt || escapeDeadline_ < *wakeAt)) wakeAt = escapeDeadline_;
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
  if (decoder_.pending() && now() >= escapeDeadline_) {
    std::vector<InputEvent> events;
    decoder_.expire(events);
    take(events);
  }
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
  std::vector<InputEvent> events;
  decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(n)), events);
  if (decoder_.pending()) escapeDeadline_ = now() + kEscapeTimeout;
  take(events);
}

void TerminalKeys::take(const std::vector<InputEvent>& events) {
  for (const InputEvent& event : events) {
    switch (event.type) {
      case InputEvent::Type::Key:
        if (queue_.size() < kTypeAheadLimit) queue_.push_back(event.key);
        break;
      case InputEvent::Type::KittyFlags:
        terminal_.pushKeyboardProtocol();
        break;
      case InputEvent::Type::CursorStyle:
        terminal_.cursorStyleReported(event.value);
        break;
      case InputEvent::Type::TerminalType:
        terminal_.terminalTypeReported(event.value);
        break;
      case InputEvent::Type::DeviceAttributes:
        answersAwaited_ = false;
        break;
    }
  }
}

void TerminalKeys::actOnSignals() {
  SignalRequests requests = signals_.take();
  if (requests.stop) endProgram();
  if (requests.suspend) {
    terminal_.leave();
    signals_.stopProcess();
    const SignalRequests meanwhile = signals_.take();
    if (meanwhile.stop) endProgram();
    requests.resume = true;
  }
  if (requests.resume) {
    terminal_.enter();
    renderer_.repaintAll();
    requests.resize = true;
  }
  if (requests.resize) {
    renderer_.resize(terminal_.size());
    renderer_.presentAgain();
  }
}

void TerminalKeys::endProgram() {
  throw ProgramEnd{0};
}

}  // namespace korv::terminal
