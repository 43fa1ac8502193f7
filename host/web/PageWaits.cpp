/*
 * Gives the browser its turns and notes when each ended, the moment keepPageAlive() measures from.
 */
#include "host/web/PageWaits.h"

namespace korv::web {

PageWaits::PageWaits(Page& page) : page_(page), lastTurn_(page.now()) {}

void PageWaits::keepPageAlive() {
  const Instant now = page_.now();
  if (now - lastTurn_ < kLongestRun) return;
  loop_.serveDue(now);
  // Waking at `now` yields without sleeping.
  waitForInput(now);
}

void PageWaits::waitForInput(std::optional<Instant> wake) {
  page_.yieldUntil(wake);
  ++yields_;
  lastTurn_ = page_.now();
}

}  // namespace korv::web
