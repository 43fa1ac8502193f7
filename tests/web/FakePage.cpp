/*
 * Scripted events reach takeKeyEvent only through a turn: yieldUntil moves the time, then queues
 * what is due, so time passed by run() alone delivers nothing.
 */
#include "tests/web/FakePage.h"

#include <algorithm>

namespace korv::testing {

std::optional<web::PageKeyEvent> FakePage::takeKeyEvent() {
  if (queued_.empty()) return std::nullopt;
  web::PageKeyEvent oldest = queued_.front();
  queued_.pop_front();
  return oldest;
}

void FakePage::yieldUntil(std::optional<Instant> wake) {
  const Instant began = now_;
  std::optional<Instant> until = wake;
  if (!script_.empty() && (!until || script_.front().at < *until)) until = script_.front().at;
  if (!until) throw std::logic_error("a turn of the page that nothing can end");
  // A wake already past never turns the time back: at 50 ms, a wake of 40 and an oversleep of 5
  // end the turn at 55.
  now_ = std::max(now_, *until) + oversleep_;
  oversleep_ = Instant{0};
  // Comes after the oversleep, so events that fell due during it arrive too.
  queueDue();
  turns_.push_back({wake, began, now_});
}

void FakePage::pressAt(Instant at, const std::string& code, pc::Held held) {
  eventAt(at, {web::PageKeyEvent::Kind::Down, code, held});
  eventAt(at, {web::PageKeyEvent::Kind::Up, code, held});
}

void FakePage::eventAt(Instant at, web::PageKeyEvent event) {
  // Events at equal times keep the order they were scripted in, so pressAt's Down stays ahead of
  // its Up.
  const auto later = std::upper_bound(script_.begin(), script_.end(), at,
                                      [](Instant t, const Scripted& s) { return t < s.at; });
  script_.insert(later, {at, std::move(event)});
}

void FakePage::queueDue() {
  while (!script_.empty() && script_.front().at <= now_) {
    queued_.push_back(std::move(script_.front().event));
    script_.pop_front();
  }
}

}  // namespace korv::testing
