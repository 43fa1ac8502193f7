#pragma once

#include <cstdint>

#include "console/ToneClock.h"

namespace korv {

// One run of a tone clock's fine ticks, from its start: tick k is due at the run's anchor plus
// fineTickOffset(k). The ticks are taken in stretches: those that only count the sounding tone
// down are counted, and the sink is called only for the ticks that change something, so a clock
// need wake only for those. Used with the clock held.
class FineTickRun {
 public:
  // A tick later than this (the process or the page was held up) re-anchors the run instead of
  // being caught up with the ticks missed meanwhile in a burst.
  static constexpr Instant kLongestCatchUp = std::chrono::milliseconds(100);

  void start(FineTickSink& sink, Instant at);
  void stop() { running_ = false; }
  bool running() const { return running_; }

  // Ticks taken since the start.
  std::int64_t taken() const { return taken_; }
  Instant dueTime(std::int64_t tick) const { return anchor_ + fineTickOffset(tick); }
  // The last tick due at `now`; 0 before the first.
  std::int64_t lastDueAt(Instant now) const;
  // The next tick at which the sink changes something.
  std::int64_t nextChange() const { return taken_ + sink_->ticksToNextChange(); }

  // Takes the ticks after the last one taken up to and including `last`, or until the sink stops
  // the run.
  void takeThrough(std::int64_t last);
  // When `tick` is more than kLongestCatchUp late at `now`, moves the run's time line so that it
  // falls due now: the ticks start again from the present.
  void reanchorIfLate(std::int64_t tick, Instant now) {
    if (now - dueTime(tick) > kLongestCatchUp) anchor_ = now - fineTickOffset(tick);
  }

 private:
  FineTickSink* sink_ = nullptr;
  bool running_ = false;
  Instant anchor_{0};
  std::int64_t taken_ = 0;
};

}  // namespace korv
