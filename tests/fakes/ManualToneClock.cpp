#include "tests/fakes/ManualToneClock.h"

#include <stdexcept>

namespace korv::testing {

ManualToneClock::ManualToneClock(ManualTime& time) : time_(time) {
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
}

void ManualToneClock::waitUntil(const std::function<bool()>& ready) {
  while (!ready()) {
    if (!time_.advanceToNextEvent()) {
      throw std::logic_error("a tone wait that no fine tick can end");
    }
  }
}

std::optional<Instant> ManualToneClock::nextDue() const {
  if (!running_) return std::nullopt;
  return startedAt_ + fineTickOffset(nextTick_);
}

void ManualToneClock::fire() {
  const Instant due = *nextDue();
  ++nextTick_;
  ++fineTickCount_;
  sink_->fineTick(due);
}

void ManualToneClock::advanceFineTicks(long count) {
  for (long i = 0; i < count; ++i) {
    if (const auto due = nextDue()) {
      time_.advanceTo(*due);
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
