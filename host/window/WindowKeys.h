#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

#include "console/KeySource.h"

namespace korv::window {

// The keyboard's type-ahead queue between the window's thread, which puts the key presses of its
// events in, and the game's thread, which takes them and waits on the monotonic clock. Once the
// program is told to stop (the window closed, a signal), every take and every wait of the game's
// thread ends the program.
class WindowKeys : public KeySource {
 public:
  // Keys beyond this many waiting are lost.
  static constexpr std::size_t kTypeAheadLimit = 4096;

  // --- the window's thread ---
  void put(const KeyPress& key);
  void stop();

  // --- the game's thread ---
  std::optional<KeyPress> takeKey() override;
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
  bool keyWaits() const { return !queue_.empty() || stopped_; }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<KeyPress> queue_;
  bool stopped_ = false;  // the program must end: stays set
};

}  // namespace korv::window
