/*
 * Keeps a hand-moved clock that steps from one due moment to the next, firing tickers as it goes.
 */
#include "tests/fakes/ManualTime.h"

#include <algorithm>

namespace korv::testing {

void ManualTime::add(Ticker& ticker) {
  tickers_.push_back(&ticker);
}

void ManualTime::remove(Ticker& ticker) {
  std::erase(tickers_, &ticker);
}

std::optional<Instant> ManualTime::nextEvent() const {
  std::optional<Instant> first;
  for (const Ticker* ticker : tickers_) {
    const auto due = ticker->nextDue();
    if (due && (!first || *due < *first)) first = due;
  }
  return first;
}

bool ManualTime::advanceToNextEvent() {
  const auto due = nextEvent();
  if (!due) return false;
  now_ = std::max(now_, *due);
  // Walks a copy, so that a fire() which adds a ticker cannot invalidate the loop.
  for (Ticker* ticker : std::vector<Ticker*>(tickers_)) {
    const auto when = ticker->nextDue();
    if (when && *when <= now_) ticker->fire();
  }
  return true;
}

void ManualTime::advanceTo(Instant t) {
  // Asks again after each step, because firing may schedule another tick before t.
  for (auto due = nextEvent(); due && *due <= t; due = nextEvent()) advanceToNextEvent();
  now_ = std::max(now_, t);
}

}  // namespace korv::testing
