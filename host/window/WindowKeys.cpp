/*
 * Carries key presses between two threads through a queue it does not own, guarded by one mutex. A
 * single condition variable announces new keys, the queue's arrival and the stop, so each wait
 * names the condition it is for. A stop reaches the game's thread as ProgramEnd, thrown from its
 * own next call.
 */
#include "host/window/WindowKeys.h"

#include <chrono>

#include "console/ConsoleError.h"

namespace korv::window {

namespace {

using SteadyClock = std::chrono::steady_clock;

SteadyClock::time_point onSteadyClock(Instant instant) {
  return SteadyClock::time_point(std::chrono::duration_cast<SteadyClock::duration>(instant));
}

}  // namespace

// Pushed while the mutex is held, so that a wait that has just found the queue empty is woken.
void WindowKeys::put(const KeyPress& key) {
  {
    std::lock_guard held(mutex_);
    // A press that comes before typeInto has handed over a queue is dropped.
    if (queue_ != nullptr) queue_->push(key);
  }
  changed_.notify_all();
}

void WindowKeys::awaitKeyboard() {
  Held held(mutex_);
  changed_.wait(held, [this] { return keyboardCame_ || stopped_; });
}

void WindowKeys::typeInto(TypeAhead* queue) {
  {
    std::lock_guard held(mutex_);
    queue_ = queue;
    keyboardCame_ = true;
  }
  changed_.notify_all();
}

void WindowKeys::stop() {
  {
    std::lock_guard held(mutex_);
    stopped_ = true;
  }
  changed_.notify_all();
}

Instant WindowKeys::monotonicNow() {
  return SteadyClock::now().time_since_epoch();
}

void WindowKeys::endIfStopped() const {
  if (stopped_) throw ProgramEnd{0};
}

bool WindowKeys::lookForKeys() {
  std::lock_guard held(mutex_);
  endIfStopped();
  return true;
}

void WindowKeys::waitForKey(std::optional<Instant> deadline) {
  Held held(mutex_);
  if (deadline) {
    changed_.wait_until(held, onSteadyClock(*deadline), [this] { return keyWaits(); });
  } else {
    changed_.wait(held, [this] { return keyWaits(); });
  }
  // keyWaits is true after a stop as well, so the end of the wait does not yet tell a key from a
  // stop.
  endIfStopped();
}

void WindowKeys::sleepUntil(Instant deadline) {
  Held held(mutex_);
  // Key presses wake this too, but only a stop cuts the sleep short.
  changed_.wait_until(held, onSteadyClock(deadline), [this] { return stopped_; });
  endIfStopped();
}

void WindowKeys::discardKeys() {
  std::lock_guard held(mutex_);
  endIfStopped();
}

}  // namespace korv::window
