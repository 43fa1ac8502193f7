#include "host/web/PageToneClock.h"

#include <stdexcept>

namespace korv::web {

void PageToneClock::waitUntil(Hold& /*held*/, const TicksUntilReady& ticksUntilReady) {
  takeDueTicks(now());
  if (ticksUntilReady() == 0) return;
  for (std::int64_t ticks = ticksUntilReady(); ticks > 0; ticks = ticksUntilReady()) {
    if (!ticks_.running())
      throw std::logic_error("the tone clock stopped before the wait could end");
    ticks_.takeThrough(ticks_.taken() + ticks);
  }
  // The state is now that of the last tick taken; the caller goes on at that tick's moment.
  waits_.waitUntil(ticks_.dueTime(ticks_.taken()), nullptr);
}

std::optional<Instant> PageToneClock::nextDue() const {
  if (!ticks_.running()) return std::nullopt;
  return ticks_.dueTime(ticks_.taken() + 1);
}

void PageToneClock::takeDueTicks(Instant now) {
  if (!ticks_.running()) return;
  ticks_.reanchorIfLate(ticks_.taken() + 1, now);
  ticks_.takeThrough(ticks_.lastDueAt(now));
}

}  // namespace korv::web
