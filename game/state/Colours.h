#pragma once

namespace korv {

// The console's colour numbers the game uses.
inline constexpr int kBlack = 0;
inline constexpr int kCyan = 3;
inline constexpr int kWhite = 7;
inline constexpr int kBrightWhite = 15;

// A bowler's colour on the lane, the sheet and the panel: green, cyan, red, magenta.
constexpr int bowlerColour(int bowler) {
  return bowler + 2;
}

}  // namespace korv
