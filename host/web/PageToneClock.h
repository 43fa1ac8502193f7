#pragma once

#include <cstdint>

#include "console/FineTickRun.h"
#include "console/ToneClock.h"
#include "host/web/PageWaits.h"

namespace korv::web {

// The tone clock of the page, which has no thread to spare: one run of fine ticks on the page's
// clock, whose due ticks are taken whenever the game holds the clock and while the page waits,
// at each tick. The pacing wait takes the ticks ahead of their time until the caller may go on,
// then sleeps until the moment of the last one: nothing can see the tones' state meanwhile but
// the speaker, which is told the ticks' own moments and so hears them early enough to place them
// exactly. After a long stall (a page in the background) the ticks start again from the present
// at the next tick, so that the sounding tone keeps the rest of its length.
class PageToneClock : public ToneClock, public Chore {
 public:
  explicit PageToneClock(PageWaits& waits) : waits_(waits) {}

  Instant now() override { return waits_.page().now(); }
  // Holding the clock off needs nothing on one thread; it is the moment to take the due ticks.
  void lock() override { takeDueTicks(now()); }
  void unlock() override {}
  void start(FineTickSink& sink) override { ticks_.start(sink, now()); }
  void stop() override { ticks_.stop(); }
  // Throws std::logic_error when the wait can never end because the clock has stopped.
  void waitUntil(Hold& held, const TicksUntilReady& ticksUntilReady) override;

  std::optional<Instant> nextDue() const override;
  void serve(Instant now) override { takeDueTicks(now); }

  bool running() const { return ticks_.running(); }

 private:
  void takeDueTicks(Instant now);

  PageWaits& waits_;
  FineTickRun ticks_;
};

}  // namespace korv::web
