/*
 * Converts moments into a count of whole frames since the start and derives both blink phases and
 * their next turns from that count. Nothing is stored between calls, so moments may be asked for
 * in any order.
 */
#include "host/pc/Blink.h"

namespace korv::pc {

namespace {

constexpr std::int64_t kNanosPerSecond = 1'000'000'000;

}  // namespace

std::int64_t Blink::frameAt(Instant now) const {
  // Moments before the start count as frame 0.
  const std::int64_t since = (now - start_).count();
  return since < 0 ? 0 : since * kFramesPerSecond / kNanosPerSecond;
}

// Computed from the frame's number, so that no rounding of the frame's length accumulates.
Instant Blink::frameStart(std::int64_t frame) const {
  // Rounds up, so that frameAt gives the same frame back: frame 1 starts at 16,666,667 ns, while
  // 16,666,666 ns still counts as frame 0.
  const std::int64_t nanos = (frame * kNanosPerSecond + kFramesPerSecond - 1) / kFramesPerSecond;
  return start_ + Instant(nanos);
}

BlinkPhase Blink::phaseAt(Instant now) const {
  const std::int64_t frame = frameAt(now);
  return {(frame / kCellHalfPeriod) % 2 == 0, (frame / cursorHalfPeriod_) % 2 == 0};
}

Instant Blink::nextTurnAfter(Instant now, bool cursorBlinks) const {
  const std::int64_t period = cursorBlinks ? cursorHalfPeriod_ : kCellHalfPeriod;
  // In frame 20 the cells turn next at 32, the cursor with its usual period at 24.
  const std::int64_t nextTurn = (frameAt(now) / period + 1) * period;
  return frameStart(nextTurn);
}

}  // namespace korv::pc
