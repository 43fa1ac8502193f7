#pragma once

#include <optional>
#include <ostream>
#include <vector>

#include "console/FineTickRun.h"
#include "console/Speaker.h"
#include "console/ToneClock.h"
#include "tests/fakes/ManualTime.h"

namespace korv::testing {

// The tone clock on the test's time: fine tick k of a start comes at k x 2048/1193180 s after it,
// fired by whatever moves the ManualTime (a test, a scripted key wait, or a pacing wait, which
// moves time from event to event until it can end). No thread, no sleeping.
//
// It ticks in one of two ways: every fine tick in turn, the sink called for each and a waiting
// caller's condition read after each (the plain reading of a tone clock, which other clocks are
// compared against); or as the real clock does, by change: it fires only at the ticks that change
// something and at a waiting caller's tick, and counts the ticks between.
class ManualToneClock : public ToneClock, public ManualTime::Ticker {
 public:
  enum class Ticking { EveryTick, ByChange };

  explicit ManualToneClock(ManualTime& time, Ticking ticking = Ticking::EveryTick);
  ~ManualToneClock() override;
  ManualToneClock(const ManualToneClock&) = delete;
  ManualToneClock& operator=(const ManualToneClock&) = delete;

  // Nothing runs beside the test's thread, so holding the clock off needs no lock.
  void lock() override {}
  void unlock() override {}
  Instant now() override { return time_.now(); }
  void start(FineTickSink& sink) override;
  void stop() override;
  // Throws std::logic_error when the wait can never end because no tick is due.
  void waitUntil(Hold& held, const TicksUntilReady& ticksUntilReady) override;

  std::optional<Instant> nextDue() const override;
  void fire() override;

  // Moves the test's time on by `count` fine ticks (whole periods while the clock stops).
  void advanceFineTicks(long count);
  // Fine ticks taken since this clock was made, over every start.
  long fineTickCount() const;
  // Times the clock fired: once a tick, or once a change.
  long wakeUps() const { return wakeUps_; }
  bool running() const { return running_; }

 private:
  // The tick at which the clock fires next.
  std::int64_t nextWake() const;
  // The last tick of the present run that is due.
  std::int64_t tickOfRun() const;

  ManualTime& time_;
  Ticking ticking_;
  FineTickSink* sink_ = nullptr;
  bool running_ = false;
  Instant startedAt_{0};
  std::int64_t nextTick_ = 1;  // ticking every tick
  long fineTickCount_ = 0;     // ticks of the runs before this one, and of this one every tick
  FineTickRun run_;            // ticking by change
  std::optional<std::int64_t> waiterTick_;  // ticking by change: the tick a caller waits for
  long wakeUps_ = 0;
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
