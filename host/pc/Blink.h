#pragma once

#include <cstdint>

#include "console/Clock.h"

namespace korv::pc {

// Which half of their blinks the cells and the cursor are in.
struct BlinkPhase {
  bool cellsShowForeground = true;  // blinking cells show their foreground, else their background
  bool cursorShown = true;
  friend bool operator==(const BlinkPhase&, const BlinkPhase&) = default;
};

// The blinks of the PC's colour text display, counted in its frames of 1/60 s from one moment:
// blinking cells show their foreground for 16 frames and their background for 16, the cursor
// shows for 8 frames and hides for 8 (or as long as the host shows its cursor), both from the
// same count, so that they turn together.
class Blink {
 public:
  static constexpr std::int64_t kFramesPerSecond = 60;
  static constexpr std::int64_t kCellHalfPeriod = 16;   // frames
  static constexpr std::int64_t kCursorHalfPeriod = 8;  // frames

  explicit Blink(Instant start, std::int64_t cursorHalfPeriod = kCursorHalfPeriod)
      : start_(start), cursorHalfPeriod_(cursorHalfPeriod) {}

  BlinkPhase phaseAt(Instant now) const;
  // The first moment after `now` at which the cursor's phase turns (`cursorBlinks`) or, if not,
  // the cells' phase.
  Instant nextTurnAfter(Instant now, bool cursorBlinks) const;

 private:
  std::int64_t frameAt(Instant now) const;
  Instant frameStart(std::int64_t frame) const;

  Instant start_;
  std::int64_t cursorHalfPeriod_;  // frames the cursor shows, and then hides
};

}  // namespace korv::pc
