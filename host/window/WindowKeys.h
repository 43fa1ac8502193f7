#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>

#include "console/KeySource.h"

namespace korv::window {

// The window's key presses on their way into the keyboard's type-ahead queue: the window's thread
// pushes the presses of its events, the game's thread takes them and waits on the monotonic clock.
// Once the program is told to stop (the window closed, a signal), every look and every wait of the
// game's thread ends the program.
class WindowKeys : public KeySource {
 public:
  // --- the window's thread ---
  void put(const KeyPress& key);
  void stop();
  // Blocks until the game's keyboard takes presses (or the program is told to stop), so that the
  // presses of the first events wait in the queue like the rest.
  void awaitKeyboard();

  // --- the game's thread ---
  void typeInto(TypeAhead* queue) override;
  bool lookForKeys() override;
  void waitForKey(std::optional<Instant> deadline) override;
  void sleepUntil(Instant deadline) override;
  void discardKeys() override;
  Instant now() override { return monotonicNow(); }

  // The steady clock the waits are measured on.
  static Instant monotonicNow();

 private:
  using Held = std::unique_lock<std::mutex>;
  // Throws ProgramEnd once the program was told to stop.
  void endIfStopped() const;
  bool keyWaits() const { return (queue_ != nullptr && queue_->waiting()) || stopped_; }

  std::mutex mutex_;
  std::condition_variable changed_;
  TypeAhead* queue_ = nullptr;
  bool keyboardCame_ = false;  // the game's keyboard has taken presses: stays set
  bool stopped_ = false;       // the program must end: stays set
};

}  // namespace korv::window
