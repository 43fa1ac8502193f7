#pragma once

#include <optional>
#include <vector>

#include "console/Clock.h"

namespace korv::testing {

// The test's clock: time moves only when a test or a fake wait moves it, and everything scheduled
// on the way (the tone clock's fine ticks) happens in time order. No thread, no sleeping.
class ManualTime : public Clock {
 public:
  // Something that happens at moments of the test's time.
  class Ticker {
   public:
    virtual ~Ticker() = default;
    virtual std::optional<Instant> nextDue() const = 0;
    virtual void fire() = 0;  // called with now() equal to nextDue()
  };

  Instant now() override { return now_; }
  void add(Ticker& ticker);
  void remove(Ticker& ticker);

  // Moves time forward to t (never back), firing every due ticker on the way.
  void advanceTo(Instant t);
  void advanceBy(Instant d) { advanceTo(now_ + d); }
  // Moves time to the next moment a ticker is due and fires it; false when none is scheduled.
  bool advanceToNextEvent();
  std::optional<Instant> nextEvent() const;

 private:
  Instant now_{0};
  std::vector<Ticker*> tickers_;
};

}  // namespace korv::testing
