#include "host/terminal/TerminalKeys.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <string_view>

#include "console/ConsoleError.h"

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

timespec toTimespec(Instant duration) {
  if (duration < Instant::zero()) duration = Instant::zero();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(duration);
  return {static_cast<time_t>(seconds.count()), static_cast<long>((duration - seconds).count())};
}

}  // namespace

TerminalKeys::TerminalKeys(Terminal& terminal, Signals& signals, FrameGathering& frames)
    : terminal_(terminal), signals_(signals), frames_(frames) {}

Instant TerminalKeys::now() {
  return std::chrono::steady_clock::now().time_since_epoch();
}

std::optional<KeyPress> TerminalKeys::takeKey() {
  waitWhileTooSmall();
  pump(now());
  if (queue_.empty()) return std::nullopt;
  // The player pressed the key at the picture the terminal shows: it shows the latest.
  frames_.writeHeld();
  const KeyPress key = queue_.front();
  queue_.pop_front();
  return key;
}

void TerminalKeys::waitForKey(std::optional<Instant> deadline) {
  waitWhileTooSmall();
  if (!deadline) frames_.writeHeld();
  while (queue_.empty()) {
    if (deadline && now() >= *deadline) break;
    pump(deadline);
  }
  if (deadline) frames_.timedKeyWaitEnded();
}

void TerminalKeys::sleepUntil(Instant deadline) {
  frames_.writeHeld();
  do {
    pump(deadline);
  } while (now() < deadline);
}

void TerminalKeys::discardKeys() {
  frames_.writeHeld();
  pump(now());
  queue_.clear();
}

void TerminalKeys::awaitAnswers() {
  const Instant deadline = now() + kAnswerWait;
  try {
    while (answersAwaited_ && now() < deadline) pump(deadline);
  } catch (const ProgramEnd&) {
    // The program is ending anyway.
  }
}

void TerminalKeys::waitWhileTooSmall() {
  if (!frames_.tooSmall()) return;
  frames_.writeHeld();
  while (frames_.tooSmall()) pump(std::nullopt);
}

void TerminalKeys::pump(std::optional<Instant> until) {
  actOnSignals();
  if (inputEnded_) endProgram();
  std::optional<Instant> wakeAt = until;
  const auto wakeAlsoAt = [&wakeAt](std::optional<Instant> moment) {
    if (moment && (!wakeAt || *moment < *wakeAt)) wakeAt = moment;
  };
  if (decoder_.pending()) wakeAlsoAt(escapeDeadline_);
  wakeAlsoAt(frames_.dueAt());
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
  frames_.writeIfDue();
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
  // Enter typed before raw mode came as a line feed: it is the Enter it was.
  bytesTypedBefore_ += terminal_.takeBytesTypedBefore();
  const std::size_t typedBefore = std::min(bytesTypedBefore_, static_cast<std::size_t>(n));
  std::replace(bytes, bytes + typedBefore, '\n', '\r');
  bytesTypedBefore_ -= typedBefore;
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
      case InputEvent::Type::DeviceAttributes:
        answersAwaited_ = false;
        break;
      case InputEvent::Type::DeviceString:
        if (drawsDoubleWidthLines(event.text)) frames_.useDoubleWidthLines();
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
    frames_.repaintAll();
    requests.resize = true;
  }
  if (requests.resize) {
    frames_.resize(terminal_.size());
    frames_.presentAgain();
  }
}

void TerminalKeys::endProgram() {
  throw ProgramEnd{0};
}

}  // namespace korv::terminal
