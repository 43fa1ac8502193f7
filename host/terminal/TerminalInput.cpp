/*
 * Waits on the terminal and the signals' pipe together and turns the bytes read into events: keys
 * go on to the queue at once, answers pile up until takeAnswers() swaps them out. An ended input
 * is only noted while waiting or reading; serve() then ends the program by throwing.
 */
#include "host/terminal/TerminalInput.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <string_view>

#include "console/ConsoleError.h"

namespace korv::terminal {

namespace {

// The time from `now` to `wake`, none when it has passed.
timespec timeUntil(Instant wake, Instant now) {
  // A wake time already past becomes zero, since ppoll rejects a negative timeout.
  const Instant duration = wake > now ? wake - now : Instant::zero();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(duration);
  // The remainder's count goes in as nanoseconds, so Instant must tick in them: 1.25 s gives {1,
  // 250000000}.
  return {static_cast<time_t>(seconds.count()), static_cast<long>((duration - seconds).count())};
}

}  // namespace

Instant TerminalInput::now() {
  return std::chrono::steady_clock::now().time_since_epoch();
}

void TerminalInput::waitForInput(std::optional<Instant> wake) {
  pollfd fds[2] = {{Terminal::kInput, POLLIN, 0}, {signals_.wakeDescriptor(), POLLIN, 0}};
  timespec timeout{};
  if (wake) timeout = timeUntil(*wake, now());
  const int ready = ::ppoll(fds, 2, wake ? &timeout : nullptr, nullptr);
  lastLook_ = now();
  if (ready <= 0) return;
  // Input comes before hang-up: bytes left by a terminal that hung up are still read, and a later
  // look finds the end.
  if (fds[0].revents & POLLIN) {
    readInput();
  } else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
    inputEnded_ = true;
  }
  if (fds[1].revents & POLLIN) signalsWaiting_ = true;
}

void TerminalInput::look(bool always) {
  // A wake time of now() makes the timeout zero, so ppoll looks without blocking.
  if (always || now() - lastLook_ >= kFreshFor) waitForInput(now());
}

bool TerminalInput::readUntil(Instant deadline) {
  pollfd input{Terminal::kInput, POLLIN, 0};
  const timespec timeout = timeUntil(deadline, now());
  const int ready = ::ppoll(&input, 1, &timeout, nullptr);
  // An interrupting signal is no failure: the caller checks its deadline and waits again.
  if (ready < 0) return errno == EINTR;
  if (ready == 0) return true;
  if (input.revents & POLLIN) {
    readInput();
  } else {
    inputEnded_ = true;
  }
  return true;
}

std::optional<Instant> TerminalInput::nextDue() const {
  if (inputEnded_) return Instant::min();
  return decoder_.wakeBy(std::nullopt);
}

void TerminalInput::serve(Instant now) {
  if (inputEnded_) throw ProgramEnd{0};
  take(decoder_.expire(now));
}

std::vector<InputEvent> TerminalInput::takeAnswers() {
  std::vector<InputEvent> answers;
  answers.swap(answers_);
  return answers;
}

void TerminalInput::readInput() {
  char bytes[512];
  const ssize_t n = ::read(Terminal::kInput, bytes, sizeof bytes);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) {
    inputEnded_ = true;  // end of input, or the terminal hung up
    return;
  }
  // Enter typed before raw mode came as a line feed: it is the Enter it was.
  bytesTypedBefore_ += terminal_.takeBytesTypedBefore();
  // The typed bytes may span several reads: with 600 of them and a full read of 512, all 512 are
  // translated and 88 are left for the next.
  const std::size_t typedBefore = std::min(bytesTypedBefore_, static_cast<std::size_t>(n));
  std::replace(bytes, bytes + typedBefore, '\n', '\r');
  bytesTypedBefore_ -= typedBefore;
  take(decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(n)), now()));
}

void TerminalInput::take(const std::vector<InputEvent>& events) {
  const std::vector<InputEvent> answers = pushKeys(events, queue_);
  answers_.insert(answers_.end(), answers.begin(), answers.end());
}

}  // namespace korv::terminal
