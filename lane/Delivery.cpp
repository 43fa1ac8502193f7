#include "lane/Delivery.h"

#include "game/state/GameState.h"
#include "game/state/Print.h"
#include "lane/Lane.h"

namespace korv {

namespace {

constexpr int kRightEdgeCol = 40;

// The ball slides up and down column 1 until a key is pressed; that key is consumed.
void aim() {
  game.ballCol = 1;
  game.ballRow = kLaneBottomRow;
  game.aimStep = -1;
  screen().setColour(kBlack, bowlerColour(game.bowler));
  while (keyboard().pollKey().empty()) {
    printAt(game.ballRow, 1, " ");
    game.ballRow += game.aimStep;
    printAt(game.ballRow, 1, "O");
    delay().aimingDelay(game.speed);
    if (game.ballRow == kLaneBottomRow || game.ballRow == kLaneTopRow) game.aimStep = -game.aimStep;
  }
}

// "]" pauses the ball until the next key, which is consumed; any other key is ignored.
void roll() {
  for (game.ballCol = 2; game.ballCol <= kLastRollingCol; ++game.ballCol) {
    printAt(game.ballRow, game.ballCol - 1, " O");
    game.lastKey = keyboard().pollKey();
    if (game.lastKey == "]") {
      game.lastKey = "";
      game.lastKey = keyboard().waitKey();
    }
    playPair(kRollingToneHz);
  }
}

// The ball walks through the pins without a sound of its own.
void pinAction() {
  game.ballPins = 0;
  while (game.ballCol < kRightEdgeCol) {
    knockPins();
    printAt(game.ballRow, game.ballCol - 1, " O");
    ++game.ballCol;
  }
}

}  // namespace

void playPair(int lowHz) {
  tones().playTone(lowHz, kLowToneTicks);
  tones().playTone(kHoldToneHz, kHoldToneTicks);
}

void deliverBall() {
  aim();
  roll();
  pinAction();
  markBall();
}

}  // namespace korv
