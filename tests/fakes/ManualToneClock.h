#pragma once

#include <optional>
#include <ostream>
#include <vector>

#include "console/ToneClock.h"
#include "tests/fakes/ManualTime.h"

namespace korv::testing {

// The tone clock on the test's time: fine tick k of a start comes at k x 2048/1193180 s after it,
// fired by whatever moves the ManualTime (a test, a scripted key wait, or a pacing wait, which
// moves time from event to event until it can end). No thread, no sleeping.
class ManualToneClock : public ToneClock, public ManualTime::Ticker {
 public:
  explicit ManualToneClock(ManualTime& time);
  ~ManualToneClock() override;
  ManualToneClock(const ManualToneClock&) = delete;
  ManualToneClock& operator=(const ManualToneClock&) = delete;

  // Nothing runs beside the test's thread, so holding the clock off needs no lock.
  void lock() override {}
  void unlock() override {}
  Instant now() override { return time_.now(); }
  void start(FineTickSink& sink) override;
  void stop() override { running_ = false; }
  // Throws std::logic_error when ready() can never come true because no tick is due.
  void waitUntil(const std::function<bool()>& ready) override;

  std::optional<Instant> nextDue() const override;
  void fire() override;

  // Moves the test's time on by `count` fine ticks (whole periods while the clock stops).
  void advanceFineTicks(long count);
  // Fine ticks fired since this clock was made, over every start.
  long fineTickCount() const { return fineTickCount_; }
  bool running() const { return running_; }

 private:
  ManualTime& time_;
  FineTickSink* sink_ = nullptr;
  bool running_ = false;
  Instant startedAt_{0};
  std::int64_t nextTick_ = 1;
  long fineTickCount_ = 0;
};

// A speaker that writes down every change, with the fine tick count at which it came.
class RecordingSpeaker : public Speaker {
 public:
  struct Change {
    std::optional<std::uint16_t> divisor;  // none: off
    long fineTick = 0;
    Instant at{0};
    bool operator==(const Change&) const = default;
  };
  // A stretch of sound: `divisor` from fine tick `from` until fine tick `to`.
  struct Interval {
    std::uint16_t divisor = 0;
    long from = 0;
    long to = 0;
    bool operator==(const Interval&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Interval& i) {
      return out << "{" << i.divisor << ", " << i.from << ", " << i.to << "}";
    }
  };

  explicit RecordingSpeaker(const ManualToneClock& clock) : clock_(clock) {}

  void sound(std::uint16_t divisor, Instant at) override;
  void off(Instant at) override;

  const std::vector<Change>& changes() const { return changes_; }
  // The sounds so far, each ended by the next change; one still sounding is left out.
  std::vector<Interval> intervals() const;
  bool on() const { return !changes_.empty() && changes_.back().divisor.has_value(); }

 private:
  const ManualToneClock& clock_;
  std::vector<Change> changes_;
};

}  // namespace korv::testing
