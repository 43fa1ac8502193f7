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

bool TerminalKeys::lookForKeys() {
  pump(now());
  // While the terminal is too small no key is taken, but a look at the keys does not wait: a ball
  // already rolling finishes its roll, and the game stands still at its next wait for a key.
  if (frames_.tooSmall()) return false;
  // The player pressed the key at the picture the terminal shows: it shows the latest.
  if (keyWaits()) frames_.writeHeld();
  return true;
}

// A terminal that turns too small during the wait holds it until it is large enough again, even
// past the deadline: the aiming ball stands where it is.
void TerminalKeys::waitForKey(std::optional<Instant> deadline) {
  if (!deadline) frames_.writeHeld();
  for (;;) {
    waitWhileTooSmall();
    if (keyWaits() || (deadline && now() >= *deadline)) break;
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

void TerminalKeys::waitWhileTooSmall() {
  if (!frames_.tooSmall()) return;
  frames_.writeHeld();
  while (frames_.tooSmall()) pump(std::nullopt);
}

void TerminalKeys::pump(std::optional<Instant> until) {
  actOnSignals();
  if (inputEnded_) endProgram();
  std::optional<Instant> wakeAt = decoder_.wakeBy(until);
  if (const std::optional<Instant> due = frames_.dueAt(); due && (!wakeAt || *due < *wakeAt)) {
    wakeAt = due;
  }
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
  take(decoder_.expire(now()));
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
  take(decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(n)), now()));
}

void TerminalKeys::take(const std::vector<InputEvent>& events) {
  for (const InputEvent& event : pushKeys(events, queue_)) {
    switch (event.type) {
      case InputEvent::Type::Key:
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
      case InputEvent::Type::DeviceString:
        if (drawsDoubleWidthLines(event.text)) frames_.useDoubleWidthLines();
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
  frames_.repaintAll();
}

void TerminalKeys::layOutAgain() {
  frames_.resize(terminal_.size());
  frames_.presentAgain();
}

}  // namespace korv::terminal
