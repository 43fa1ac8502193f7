#pragma once

namespace korv {

// The console's colour numbers the game uses.
inline constexpr int kBlack = 0;
inline constexpr int kCyan = 3;
inline constexpr int kWhite = 7;
inline constexpr int kBrightWhite = 15;

}  // namespace korv
