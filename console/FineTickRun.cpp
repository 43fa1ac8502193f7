/*
 * Advances a run of ticks to the present: lastDueAt finds the tick due by the clock, and
 * takeThrough goes up to it, counting quiet stretches in bulk.
 */
#include "console/FineTickRun.h"

namespace korv {

void FineTickRun::start(FineTickSink& sink, Instant at) {
  sink_ = &sink;
  running_ = true;
  anchor_ = at;
  taken_ = 0;
}

std::int64_t FineTickRun::lastDueAt(Instant now) const {
  const Instant elapsed = now - anchor_;
  if (elapsed < fineTickOffset(1)) return 0;
  // A close guess from the period, then made exact against the ticks' own offsets.
  auto tick =
      static_cast<std::int64_t>(static_cast<double>(elapsed.count()) /
                                static_cast<double>(fineTickOffset(1'000'000).count()) * 1e6);
  while (fineTickOffset(tick + 1) <= elapsed) ++tick;
  while (tick > 0 && fineTickOffset(tick) > elapsed) --tick;
  return tick;
}

void FineTickRun::takeThrough(std::int64_t last) {
  while (running_ && taken_ < last) {
    const std::int64_t change = nextChange();
    if (change > last) {
      sink_->countTicks(last - taken_);
      taken_ = last;
      return;
    }
    // With 4 taken and a change at 7, ticks 5 and 6 are counted and 7 goes to the sink.
    if (change - taken_ > 1) sink_->countTicks(change - taken_ - 1);
    // Stored before the call, so that a sink restarting the run from inside it keeps the fresh
    // count of 0.
    taken_ = change;
    sink_->fineTick(dueTime(change));
  }
}

}  // namespace korv
