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
  // Moves the run's time line so that `tick` falls due at `at`.
  void reanchor(std::int64_t tick, Instant at) { anchor_ = at - fineTickOffset(tick); }

 private:
  FineTickSink* sink_ = nullptr;
  bool running_ = false;
  Instant anchor_{0};
  std::int64_t taken_ = 0;
};

}  // namespace korv
