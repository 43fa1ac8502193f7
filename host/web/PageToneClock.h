#pragma once

#include <cstdint>

#include "console/ToneClock.h"
#include "host/web/PageWaits.h"

namespace korv::web {

// The tone clock of the page, which has no thread to spare: fine tick k of a start is due at the
// start plus fineTickOffset(k) on the page's clock, and the ticks that are due are taken whenever
// the game holds the clock and while the page waits. The pacing wait takes the ticks ahead of
// their time until the caller may go on, then sleeps until the moment of the last one: nothing can
// see the tones' state meanwhile but the speaker, which is told the ticks' own moments and so
// hears them early enough to place them exactly. After a long stall (a page in the background)
// the ticks start again from the present instead of firing a burst.
class PageToneClock : public ToneClock, public Chore {
 public:
  static constexpr Instant kLongestCatchUp = std::chrono::milliseconds(100);

  explicit PageToneClock(PageWaits& waits) : waits_(waits) {}

  Instant now() override { return waits_.page().now(); }
  // Holding the clock off needs nothing on one thread; it is the moment to take the due ticks.
  void lock() override { takeDueTicks(now()); }
  void unlock() override {}
  void start(FineTickSink& sink) override;
  void stop() override { running_ = false; }
  // Throws std::logic_error when the wait can never end because the clock has stopped.
  void waitUntil(Hold& held, const TicksUntilReady& ticksUntilReady) override;

  std::optional<Instant> nextDue() const override;
  void serve(Instant now) override { takeDueTicks(now); }

  bool running() const { return running_; }

 private:
  Instant due(std::int64_t tick) const { return anchor_ + fineTickOffset(tick); }
  void takeDueTicks(Instant now);
  void takeNextTick();

  PageWaits& waits_;
  FineTickSink* sink_ = nullptr;
  bool running_ = false;
  Instant anchor_{0};          // the start the ticks count from
  std::int64_t nextTick_ = 1;  // number of the next tick since anchor_
};

}  // namespace korv::web
