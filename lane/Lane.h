#pragma once

namespace korv {

// The lane, rows 16 to 24 and columns 1 to 39, as the score sheet bounds it.
inline constexpr int kLaneTopRow = 16;
inline constexpr int kLaneBottomRow = 24;
inline constexpr int kLaneLastCol = 39;
// The ball rolls with its rumble up to this column; the pins stand beyond it.
inline constexpr int kLastRollingCol = 34;

// A pin is a cell holding this character: the screen is the pin state.
inline constexpr int kPinCode = 234;

// One pair of the ball's sounds: a low tone, then one above hearing that holds the speaker for
// its length; the pairs alone set the pace of the roll.
struct TonePair {
  int lowHz;
};
inline constexpr float kLowToneTicks = 0.5f;
inline constexpr int kHoldToneHz = 32767;
inline constexpr float kHoldToneTicks = 0.1f;
inline constexpr TonePair kRollingTone{37};
inline constexpr TonePair kFallingPinTone{74};

void playPair(TonePair pair);

}  // namespace korv
