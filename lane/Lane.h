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

// The ball's sounds come in pairs: a low tone, then one above hearing that holds the speaker for
// its length; the pairs alone set the pace of the roll.
inline constexpr float kLowToneTicks = 0.5f;
inline constexpr int kHoldToneHz = 32767;
inline constexpr float kHoldToneTicks = 0.1f;
inline constexpr int kRollingToneHz = 37;     // the low tone of a column rolled
inline constexpr int kFallingPinToneHz = 74;  // the low tone of a pin falling in a chain

// Plays one pair with the low tone of `lowHz`.
void playPair(int lowHz);

}  // namespace korv
