#pragma once

#include <cstdint>
#include <functional>
#include <mutex>

#include "console/Clock.h"

namespace korv {

// The tone clock's period, 2048 cycles of the 1193180 Hz base clock (about 1.7164 ms).
inline constexpr std::int64_t kBaseClockHz = 1193180;
inline constexpr std::int64_t kBaseCyclesPerFineTick = 2048;

// Time from a clock's start to its fine tick k, in whole nanoseconds, computed from k itself so
// that no rounding of the period accumulates over a long run of ticks.
constexpr Instant fineTickOffset(std::int64_t k) {
  constexpr std::int64_t kNanosPerCycleRun = kBaseCyclesPerFineTick * 1'000'000'000;
  // Split k so that the product stays far inside 64 bits for any run a program can make.
  const std::int64_t whole = k / kBaseClockHz;
  const std::int64_t rest = k % kBaseClockHz;
  return Instant(whole * kNanosPerCycleRun + rest * kNanosPerCycleRun / kBaseClockHz);
}

// Receives the tone clock's fine ticks. `tickTime` is the moment the tick was due on the clock's
// own time line (not when it happened to run), so that sound can be placed on a steady grid. Most
// ticks only count the sounding tone down: a sink says how many, and a clock may pass them with
// one countTicks() instead of waking for each. A sink that wants every tick keeps the defaults.
class FineTickSink {
 public:
  virtual ~FineTickSink() = default;
  virtual void fineTick(Instant tickTime) = 0;
  // Fine ticks from the last one taken up to the next one that may do more than count: the one at
  // which the sounding tone ends (or, with none sounding, the next); at least 1.
  virtual std::int64_t ticksToNextChange() const { return 1; }
  // Passes `count` fine ticks, fewer than ticksToNextChange(), as as many fineTick() calls would.
  virtual void countTicks(std::int64_t /*count*/) {}
};

// The tone clock's time source: real (a thread on monotonic deadlines) or manual (tests).
//
// The clock can be held off, like a timer interrupt: between lock() and unlock() no fine tick
// runs, and fineTick() itself runs with the clock held. start() and stop() are called with the
// clock held; stop() may come from inside fineTick(). waitUntil() takes the hold itself, as a
// condition variable takes its lock.
class ToneClock : public Clock {
 public:
  // What a caller waits for, told as the number of fine ticks still to be taken before it holds:
  // 0 when it holds now. Read with the clock held.
  using TicksUntilReady = std::function<std::int64_t()>;
  // The caller's hold on the clock.
  using Hold = std::unique_lock<ToneClock>;

  virtual void lock() = 0;
  virtual void unlock() = 0;
  // Starts calling sink.fineTick() at every fine tick, tick k at k periods after the start.
  virtual void start(FineTickSink& sink) = 0;
  // Stops the ticks.
  virtual void stop() = 0;
  // Blocks the caller, who holds the clock by `held`, until ticksUntilReady() is 0. It is read
  // now, and again once the ticks it named have been taken or the clock has stopped (a clock may
  // read it after every tick); the caller's turn comes before the next fine tick. The hold is
  // given up while waiting and taken again before returning.
  virtual void waitUntil(Hold& held, const TicksUntilReady& ticksUntilReady) = 0;
};

}  // namespace korv
