#pragma once

#include <chrono>
#include <string>

#include "lane/Lane.h"

namespace korv::bench {

// The game the program's figures play, in the terminal and in the window alike: one bowler,
// every ball released when the aiming ball stands on the strike row, twelve strikes. Where the
// lane and the rolling ball stand on the screen is the game's own (lane/Lane.h).
inline constexpr const char* kSpeed = "300";
inline constexpr int kBalls = 12;
inline constexpr int kStrikeRow = 20;
inline constexpr int kAimSteps = 16;  // one round trip of the aiming ball
// How many starts the start-up figures take the median and the slowest of.
inline constexpr int kStarts = 20;
// How long a wait at a question is measured, and how long any awaited screen may take to come.
inline constexpr auto kIdleWindow = std::chrono::seconds(5);
// A wait is measured from this long after its question shows: the start's last work (the audio
// device opened after the first picture, and closed again when nothing sounds) is not waiting.
inline constexpr auto kSettleBeforeIdle = std::chrono::seconds(1);
// Where a wait was measured, and from how long after its question showed.
inline std::string settledAt(const std::string& where) {
  return where + ", from " + std::to_string(kSettleBeforeIdle.count()) + " s after it shows";
}
inline constexpr auto kTimeout = std::chrono::seconds(10);

}  // namespace korv::bench
