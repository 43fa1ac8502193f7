#pragma once

#include <deque>
#include <stdexcept>
#include <vector>

#include "host/web/Page.h"

namespace korv::testing {

// A page on the test's own time: a turn of the browser moves the time to its wake, or to the
// scripted key event that comes first, and queues the key events due by then. Nothing sleeps.
class FakePage : public web::Page {
 public:
  struct Turn {
    std::optional<Instant> wake;
    Instant began;
    Instant ended;
  };

  Instant now() override { return now_; }
  std::optional<web::PageKeyEvent> takeKeyEvent() override;
  // Throws when no wake and no key event could ever end the turn.
  void yieldUntil(std::optional<Instant> wake) override;

  // A key going down (and at once up again) at a moment of the test's time.
  void pressAt(Instant at, const std::string& code, pc::Held held = {});
  void eventAt(Instant at, web::PageKeyEvent event);
  // Moves the time on, as the game's own work would.
  void run(Instant span) { now_ += span; }
  // The next turn oversleeps its wake by `extra`, as a page in the background does.
  void oversleepNextTurn(Instant extra) { oversleep_ = extra; }

  const std::vector<Turn>& turns() const { return turns_; }

 private:
  struct Scripted {
    Instant at;
    web::PageKeyEvent event;
  };
  void queueDue();

  Instant now_{0};
  Instant oversleep_{0};
  std::deque<Scripted> script_;  // in time order
  std::deque<web::PageKeyEvent> queued_;
  std::vector<Turn> turns_;
};

}  // namespace korv::testing
