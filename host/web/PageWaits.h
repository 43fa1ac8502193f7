#pragma once

#include <functional>
#include <optional>

#include "host/pc/WaitingLoop.h"
#include "host/web/Page.h"

namespace korv::web {

// Something the page does at moments of its own while the game waits: the tone clock's due ticks,
// the canvas's drawing and blink.
using Chore = pc::Chore;

// The game's waits in the page, on the hosts' one waiting loop. The game runs on the browser's own
// thread, so every wait gives the browser its turn, sleeping until the earliest of its deadline, a
// key event and the next chore; nothing spins. The chores run in the order they were added.
class PageWaits : private pc::InputWait {
 public:
  // The longest the game may run without giving the browser a turn, so that the page still draws
  // and takes keys while the game polls without waiting (the aim at speed 0).
  static constexpr Instant kLongestRun = std::chrono::milliseconds(10);

  explicit PageWaits(Page& page);

  void add(Chore& chore) { loop_.add(chore); }

  // Waits until `done()` holds (tested after every turn of the browser and first of all) or the
  // deadline has passed; without `done`, until the deadline; with neither, for ever.
  void waitUntil(std::optional<Instant> deadline, const std::function<bool()>& done) {
    loop_.waitUntil(deadline, done);
  }
  // Gives the browser a turn when the game has run for kLongestRun without one.
  void keepPageAlive();

  Page& page() { return page_; }
  // The turns the browser was given, for tests that the page stays idle.
  long yields() const { return yields_; }

 private:
  Instant now() override { return page_.now(); }
  // The browser's turn, until `wake` or a key event.
  void waitForInput(std::optional<Instant> wake) override;

  Page& page_;
  pc::WaitingLoop loop_{*this};
  Instant lastTurn_;  // when the browser last had its turn
  long yields_ = 0;
};

}  // namespace korv::web
