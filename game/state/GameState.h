#pragma once

#include <array>

#include "console/Console.h"
#include "console/Text.h"
#include "game/state/Colours.h"
#include "scoring/BonusState.h"

namespace korv {

inline constexpr int kMaxBowlers = 4;
inline constexpr int kPinsInRack = 10;
inline constexpr int kFrames = 10;

// The one record of a game. The game's procedures work on it in place; at program start and at
// every restart every field is zero, empty or false.
struct GameState {
  float speed = 0;  // aiming delay count per step, as entered
  int bowlerCount = 0;
  std::array<Text, kMaxBowlers> names{};  // each at most 8 characters
  std::array<BonusState, kMaxBowlers> bonusState{};
  std::array<int, kMaxBowlers> totals{};
  int frame = 0;           // 1-10
  int bowler = 0;          // 0-3, whose turn it is
  int ballSlot = 0;        // which of the frame's mark cells the current ball writes: 0, 1 or 2
  int rackPins = 0;        // pins down in the current rack
  int ballPins = 0;        // pins knocked down by the latest ball
  bool freshRack = false;  // the latest ball was thrown at a full rack
  int ballRow = 0;
  int ballCol = 0;
  int aimStep = 0;  // -1 or +1
  Text lastKey;     // the latest key read by a key-waiting loop
};

// The game's record.
extern GameState game;

// The console the game runs on; attached by the program's entry (or a test) before the game runs.
void attachConsole(Console* console);
TextScreen& screen();
Keyboard& keyboard();
ToneGenerator& tones();
Delay& delay();

}  // namespace korv
