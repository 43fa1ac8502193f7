#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "console/ToneClock.h"

namespace korv {

// The tone clock of the program: a thread that, while the clock runs, takes fine tick k of a start
// at the start plus fineTickOffset(k) on the monotonic clock, sleeping to each deadline with an
// absolute wait. A late wake-up takes the missed ticks at once, so that a run of tones keeps its
// length; after a long stall (the process was stopped) the ticks start again from the present
// instead of firing a burst. Between runs the thread sleeps without a deadline. One caller at a
// time (the game's thread) may wait in waitUntil.
class RealToneClock : public ToneClock {
 public:
  // A stall longer than this re-anchors the ticks instead of catching up.
  static constexpr Instant kLongestCatchUp = std::chrono::milliseconds(100);

  RealToneClock();
  ~RealToneClock() override;
  RealToneClock(const RealToneClock&) = delete;
  RealToneClock& operator=(const RealToneClock&) = delete;

  Instant now() override;
  void lock() override { mutex_.lock(); }
  void unlock() override { mutex_.unlock(); }
  void start(FineTickSink& sink) override;
  void stop() override;
  void waitUntil(const std::function<bool()>& ready) override;

 private:
  void run();
  void takeDueTicks(std::int64_t run, std::unique_lock<std::mutex>& held);
  bool interrupted(std::int64_t run) const { return quitting_ || !running_ || run_ != run; }

  std::mutex mutex_;                // holds the clock off
  std::condition_variable wake_;    // the thread's own wait: a start, a stop, the end
  std::condition_variable ticked_;  // the wait of waitUntil, told when a tick has freed it
  FineTickSink* sink_ = nullptr;
  bool running_ = false;
  bool quitting_ = false;
  std::int64_t run_ = 0;       // counts the starts, so that a stop and start is seen as new
  Instant anchor_{0};          // the start the ticks count from
  std::int64_t nextTick_ = 1;  // number of the next tick since anchor_
  // The one caller blocked in waitUntil, with what it waits for; ready() is read with the clock
  // held, so the clock can tell when a tick has freed it.
  const std::function<bool()>* waiting_ = nullptr;
  bool waiterFreed_ = false;  // a tick has freed the waiting caller, which has not yet gone on
  std::thread thread_;        // last, so that it starts after everything above is set
};

}  // namespace korv
