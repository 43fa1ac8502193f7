#include "host/clock/RealToneClock.h"

#include <algorithm>

#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace korv {

namespace {

using SteadyTime = std::chrono::steady_clock::time_point;

SteadyTime steadyTime(Instant t) {
  return SteadyTime(std::chrono::duration_cast<std::chrono::steady_clock::duration>(t));
}

// The kernel may defer a timed wake-up by the thread's timer slack (50 us by default) to batch
// it with others; the fine ticks want their deadlines as exactly as the kernel gives them. The
// thread's name lets anyone find it among the process's tasks (its wake-ups, its CPU time).
void prepareClockThread() {
#ifdef __linux__
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
  prctl(PR_SET_NAME, "korv-clock", 0UL, 0UL, 0UL);
#endif
}

// A caller waiting for a tick sleeps to that tick's deadline itself, and the pace of its calls
// comes from that wake-up: its thread wants the deadlines as exactly as the clock's own.
void lowerWaitingThreadsTimerSlack() {
#ifdef __linux__
  thread_local const bool lowered = prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL) == 0;
  (void)lowered;
#endif
}

}  // namespace

RealToneClock::RealToneClock() : thread_([this] { run(); }) {}

RealToneClock::~RealToneClock() {
  {
    std::lock_guard held(mutex_);
    quitting_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

Instant RealToneClock::now() {
  return std::chrono::duration_cast<Instant>(std::chrono::steady_clock::now().time_since_epoch());
}

void RealToneClock::start(FineTickSink& sink) {
  ticks_.start(sink, now());
  ++run_;
  wake_.notify_one();
}

void RealToneClock::stop() {
  ticks_.stop();
  wake_.notify_one();
  ticked_.notify_all();  // a wait for the silence can end now, whoever stopped the clock
}

void RealToneClock::waitUntil(Hold& held, const TicksUntilReady& ticksUntilReady) {
  lowerWaitingThreadsTimerSlack();
  for (std::int64_t ticks = ticksUntilReady(); ticks > 0; ticks = ticksUntilReady()) {
    if (!ticks_.running()) {
      ticked_.wait(held);  // nothing but a start could help
      continue;
    }
    awaitTick(ticks_.taken() + ticks, held);
  }
}

void RealToneClock::awaitTick(std::int64_t tick, Hold& held) {
  const std::int64_t run = run_;
  waiterTick_ = tick;
  const auto freed = [&] { return waiterFreed_ || interrupted(run) || ticks_.taken() >= tick; };
  while (!freed()) {
    if (!ticked_.wait_until(held, steadyTime(ticks_.dueTime(tick)), freed)) takeDueTicks();
  }
  waiterTick_.reset();
  if (waiterFreed_) {
    waiterFreed_ = false;
    wake_.notify_one();  // the clock is holding back a tick for this turn
  }
}

void RealToneClock::run() {
  prepareClockThread();
  std::unique_lock held(mutex_);
  while (!quitting_) {
    if (!ticks_.running() || waiterFreed_) {
      wake_.wait(held);
      continue;
    }
    const std::int64_t run = run_;
    const Instant due = ticks_.dueTime(ticks_.nextChange());
    if (wake_.wait_until(held, steadyTime(due), [&] { return interrupted(run); })) continue;
    // A caller that the ticks free takes its turn before the next tick, as it would have had if
    // the ticks had come on time: what it waits for holds only until the next tick.
    if (takeDueTicks() && waiterTick_) {
      waiterFreed_ = true;
      ticked_.notify_all();
    }
  }
}

bool RealToneClock::takeDueTicks() {
  const Instant woke = now();
  std::int64_t next = ticks_.nextChange();
  if (waiterTick_) next = std::min(next, *waiterTick_);
  ticks_.reanchorIfLate(next, woke);
  std::int64_t last = ticks_.lastDueAt(woke);
  if (waiterTick_) last = std::min(last, *waiterTick_);
  ticks_.takeThrough(last);
  return !ticks_.running() || (waiterTick_ && ticks_.taken() >= *waiterTick_);
}

}  // namespace korv
