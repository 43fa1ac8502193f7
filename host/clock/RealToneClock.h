#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

#include "console/FineTickRun.h"
#include "console/ToneClock.h"

namespace korv {

// The tone clock of the program: a thread that, while the clock runs, takes fine tick k of a start
// at the start plus fineTickOffset(k) on the monotonic clock. It sleeps with an absolute wait to
// the next tick that changes something (a tone ends: the next starts, or silence) and counts the
// ticks between instead of waking for each. A caller waiting for a tick sleeps to that tick's
// deadline itself and takes the ticks up to it, so the clock's thread wakes only for changes. A
// late wake-up takes the missed ticks at once, so that a run of tones keeps its length; after a
// long stall (the process was stopped) the ticks start again from the present at the change that
// was due, instead of firing a burst. Between runs the thread sleeps without a deadline. One caller
// at a time (the game's thread) may wait in waitUntil.
class RealToneClock : public ToneClock {
 public:
  RealToneClock();
  ~RealToneClock() override;
  RealToneClock(const RealToneClock&) = delete;
  RealToneClock& operator=(const RealToneClock&) = delete;

  Instant now() override;
  void lock() override { mutex_.lock(); }
  void unlock() override { mutex_.unlock(); }
  void start(FineTickSink& sink) override;
  void stop() override;
  void waitUntil(Hold& held, const TicksUntilReady& ticksUntilReady) override;

 private:
  void run();
  // Takes the ticks due now, but none past the tick a waiting caller waits for; true when that
  // tick has been taken (or the clock stopped), so that the caller can go on.
  bool takeDueTicks();
  // Blocks the waiting caller until `tick` has been taken, taking the ticks itself once due.
  void awaitTick(std::int64_t tick, Hold& held);
  bool interrupted(std::int64_t run) const { return quitting_ || !ticks_.running() || run_ != run; }

  std::mutex mutex_;              // holds the clock off
  std::condition_variable wake_;  // the thread's own wait: a start, a stop, the end, a turn over
  // The wait of waitUntil, told when the thread has freed it; it waits on the caller's own hold.
  std::condition_variable_any ticked_;
  FineTickRun ticks_;
  bool quitting_ = false;
  std::int64_t run_ = 0;  // counts the starts, so that a stop and start is seen as new
  // The tick the one caller blocked in waitUntil waits for.
  std::optional<std::int64_t> waiterTick_;
  // The clock's thread took the waiting caller's tick and holds back the next until the caller
  // has had its turn.
  bool waiterFreed_ = false;
  std::thread thread_;  // last, so that it starts after everything above is set
};

}  // namespace korv
