#include "tests/fakes/ManualToneClock.h"

#include <algorithm>
#include <stdexcept>

namespace korv::testing {

ManualToneClock::ManualToneClock(ManualTime& time, Ticking ticking)
    : time_(time), ticking_(ticking) {
  time_.add(*this);
}

ManualToneClock::~ManualToneClock() {
  time_.remove(*this);
}

void ManualToneClock::start(FineTickSink& sink) {
  sink_ = &sink;
  running_ = true;
  startedAt_ = time_.now();
  nextTick_ = 1;
  run_.start(sink, startedAt_);
}

void ManualToneClock::stop() {
  if (running_ && ticking_ == Ticking::ByChange) fineTickCount_ += tickOfRun();
  running_ = false;
  run_.stop();
}

std::int64_t ManualToneClock::tickOfRun() const {
  return ticking_ == Ticking::EveryTick ? nextTick_ - 1 : run_.lastDueAt(time_.now());
}

// Ticking by change, the ticks between changes are counted only when the next change comes; the
// count here is what the ticks due so far make, as a tick-by-tick clock would have it.
long ManualToneClock::fineTickCount() const {
  if (ticking_ == Ticking::EveryTick || !running_) return fineTickCount_;
  return fineTickCount_ + static_cast<long>(tickOfRun());
}

// Ticking by change, the caller reads what it waits for again only once the tick it named has been
// taken (or the clock has stopped), as with the real clock, whose own thread takes the changes
// between without waking the caller.
void ManualToneClock::waitUntil(Hold& /*held*/, const TicksUntilReady& ticksUntilReady) {
  for (std::int64_t ticks = ticksUntilReady(); ticks > 0; ticks = ticksUntilReady()) {
    const std::int64_t tick = run_.taken() + ticks;
    if (running_ && ticking_ == Ticking::ByChange) waiterTick_ = tick;
    do {
      if (!time_.advanceToNextEvent()) throw std::logic_error("a tone wait that no tick can end");
    } while (waiterTick_ && running_ && run_.taken() < tick);
    waiterTick_.reset();
  }
}

std::int64_t ManualToneClock::nextWake() const {
  if (ticking_ == Ticking::EveryTick) return nextTick_;
  const std::int64_t change = run_.nextChange();
  return waiterTick_ ? std::min(change, *waiterTick_) : change;
}

std::optional<Instant> ManualToneClock::nextDue() const {
  if (!running_) return std::nullopt;
  return startedAt_ + fineTickOffset(nextWake());
}

void ManualToneClock::fire() {
  ++wakeUps_;
  const std::int64_t tick = nextWake();
  if (ticking_ == Ticking::ByChange) {
    run_.takeThrough(tick);
    return;
  }
  ++nextTick_;
  ++fineTickCount_;
  sink_->fineTick(startedAt_ + fineTickOffset(tick));
}

void ManualToneClock::advanceFineTicks(long count) {
  for (long i = 0; i < count; ++i) {
    if (running_) {
      time_.advanceTo(startedAt_ + fineTickOffset(tickOfRun() + 1));
    } else {
      time_.advanceBy(fineTickOffset(1));
    }
  }
}

void RecordingSpeaker::sound(std::uint16_t divisor, Instant at) {
  changes_.push_back({divisor, clock_.fineTickCount(), at});
}

void RecordingSpeaker::off(Instant at) {
  changes_.push_back({std::nullopt, clock_.fineTickCount(), at});
}

std::vector<RecordingSpeaker::Interval> RecordingSpeaker::intervals() const {
  std::vector<Interval> result;
  for (std::size_t i = 0; i + 1 < changes_.size(); ++i) {
    if (changes_[i].divisor) {
      result.push_back({*changes_[i].divisor, changes_[i].fineTick, changes_[i + 1].fineTick});
    }
  }
  return result;
}

}  // namespace korv::testing
