#include "host/clock/RealToneClock.h"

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
  sink_ = &sink;
  running_ = true;
  ++run_;
  anchor_ = now();
  nextTick_ = 1;
  wake_.notify_one();
}

void RealToneClock::stop() {
  running_ = false;
  wake_.notify_one();
  ticked_.notify_all();  // a wait for the silence can end now, whoever stopped the clock
}

void RealToneClock::waitUntil(const std::function<bool()>& ready) {
  std::unique_lock held(mutex_, std::adopt_lock);
  waiting_ = &ready;
  ticked_.wait(held, ready);
  waiting_ = nullptr;
  if (waiterFreed_) {
    waiterFreed_ = false;
    wake_.notify_one();  // the clock may be holding back a tick for this turn
  }
  held.release();
}

void RealToneClock::run() {
  prepareClockThread();
  std::unique_lock held(mutex_);
  while (!quitting_) {
    if (!running_) {
      wake_.wait(held);
      continue;
    }
    const std::int64_t run = run_;
    const Instant due = anchor_ + fineTickOffset(nextTick_);
    if (wake_.wait_until(held, steadyTime(due), [&] { return interrupted(run); })) continue;
    takeDueTicks(run, held);
  }
}

void RealToneClock::takeDueTicks(std::int64_t run, std::unique_lock<std::mutex>& held) {
  const Instant woke = now();
  if (woke - (anchor_ + fineTickOffset(nextTick_)) > kLongestCatchUp) {
    anchor_ = woke - fineTickOffset(nextTick_);
  }
  while (!interrupted(run)) {
    const Instant due = anchor_ + fineTickOffset(nextTick_);
    if (due > woke) return;
    // A caller that an earlier tick freed takes its turn before the next tick, as it would have
    // had if the ticks had come on time: its condition holds only until the next tick.
    if (waiterFreed_) {
      wake_.wait(held, [&] { return !waiterFreed_ || interrupted(run); });
      return;
    }
    ++nextTick_;
    sink_->fineTick(due);
    // The waiting caller is woken only by the tick that frees it.
    if (waiting_ != nullptr && (*waiting_)()) {
      waiterFreed_ = true;
      ticked_.notify_all();
    }
  }
}

}  // namespace korv
