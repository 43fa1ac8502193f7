#include "host/web/PageWaits.h"

#include <algorithm>

namespace korv::web {

namespace {

std::optional<Instant> earliest(std::optional<Instant> a, std::optional<Instant> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

}  // namespace

PageWaits::PageWaits(Page& page) : page_(page), lastTurn_(page.now()) {}

void PageWaits::waitUntil(std::optional<Instant> deadline, const std::function<bool()>& done) {
  for (;;) {
    const Instant now = page_.now();
    serveDue(now);
    if (done && done()) return;
    if (deadline && now >= *deadline) return;
    yieldUntil(earliest(deadline, nextChore()));
  }
}

void PageWaits::keepPageAlive() {
  const Instant now = page_.now();
  if (now - lastTurn_ < kLongestRun) return;
  serveDue(now);
  yieldUntil(now);
}

void PageWaits::serveDue(Instant now) {
  for (Chore* chore : chores_) {
    const auto due = chore->nextDue();
    if (due && *due <= now) chore->serve(now);
  }
}

std::optional<Instant> PageWaits::nextChore() const {
  std::optional<Instant> next;
  for (const Chore* chore : chores_) next = earliest(next, chore->nextDue());
  return next;
}

void PageWaits::yieldUntil(std::optional<Instant> wake) {
  page_.yieldUntil(wake);
  ++yields_;
  lastTurn_ = page_.now();
}

}  // namespace korv::web
