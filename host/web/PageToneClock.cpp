#include "host/web/PageToneClock.h"

#include <stdexcept>

namespace korv::web {

void PageToneClock::start(FineTickSink& sink) {
  sink_ = &sink;
  anchor_ = now();
  nextTick_ = 1;
  running_ = true;
}

void PageToneClock::waitUntil(Hold& /*held*/, const TicksUntilReady& ticksUntilReady) {
  const auto ready = [&ticksUntilReady] { return ticksUntilReady() == 0; };
  takeDueTicks(now());
  if (ready()) return;
  while (running_ && !ready()) takeNextTick();
  if (!ready()) throw std::logic_error("the tone clock stopped before the wait could end");
  // The state is now that of the last tick taken; the caller goes on at that tick's moment.
  waits_.waitUntil(due(nextTick_ - 1), nullptr);
}

std::optional<Instant> PageToneClock::nextDue() const {
  if (!running_) return std::nullopt;
  return due(nextTick_);
}

void PageToneClock::takeDueTicks(Instant now) {
  if (running_ && now - due(nextTick_) > kLongestCatchUp) {
    anchor_ = now - fineTickOffset(nextTick_);
  }
  while (running_ && due(nextTick_) <= now) takeNextTick();
}

void PageToneClock::takeNextTick() {
  const Instant at = due(nextTick_);
  ++nextTick_;
  sink_->fineTick(at);
}

}  // namespace korv::web
