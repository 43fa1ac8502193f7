#include "game/Frames.h"

#include "game/state/GameState.h"
#include "game/state/Print.h"
#include "lane/Lane.h"
#include "lane/Rack.h"
#include "scoring/Scoring.h"

namespace korv {

namespace {

// The tenth frame's message stands this many delay steps; keys do not cut it short.
constexpr long kMessagePauseSteps = 1000;
constexpr int kMessageRow = 20;

BonusState& bowlersBonus() {
  return game.bonusState[game.bowler];
}

void showMessage(std::string_view text, int cellsToBlank) {
  printAt(kMessageRow, 1, text);
  screen().printText(game.names[game.bowler], false);
  delay().pause(kMessagePauseSteps);
  screen().placeCursor(std::nullopt, 1);
  screen().printSpaces(cellsToBlank);
}

// A strike in the tenth frame: two more balls. They earn nothing for themselves; lowering the
// state makes the first count once for this strike and once more for a ninth-frame strike that
// still waits.
void offerTwoBalls() {
  showMessage("TAKE TWO MORE BALLS, ", 29);
  bowlersBonus() =
      bowlersBonus() == BonusState::DoublePending ? BonusState::StrikePending : BonusState::Open;
  game.ballSlot = 1;
  newRackBall();
  bowlersBonus() = BonusState::Open;
  game.ballSlot = 2;
  if (game.ballPins == kPinsInRack) {
    newRackBall();
  } else {
    nextBall();
  }
}

// A spare in the tenth frame: one more ball at a full rack.
void offerOneBall() {
  showMessage("TAKE ONE MORE BALL ", 28);
  bowlersBonus() = BonusState::Open;
  game.ballSlot = 2;
  newRackBall();
}

}  // namespace

void playGame() {
  for (int b = 0; b < game.bowlerCount; ++b) game.bonusState[b] = BonusState::Open;
  for (game.frame = 1; game.frame <= kFrames; ++game.frame) {
    for (game.bowler = 0; game.bowler < game.bowlerCount; ++game.bowler) {
      clearLane();
      game.ballSlot = 0;
      newRackBall();
      if (game.rackPins != kPinsInRack) {
        game.ballSlot = 1;
        nextBall();
      }
      if (game.frame == kFrames) offerBonusBalls();
    }
  }
}

// Also removes the previous bowler's pins and ball.
void clearLane() {
  screen().setColour(std::nullopt, bowlerColour(game.bowler));
  for (int row = kLaneTopRow; row <= kLaneBottomRow; ++row) {
    screen().placeCursor(row, 1);
    screen().printSpaces(kLaneLastCol);
  }
}

void newRackBall() {
  drawRack();
  game.freshRack = true;
  game.rackPins = 0;
  rollAndScore();
}

// The pins the previous ball left stand where they are on the screen.
void nextBall() {
  game.freshRack = false;
  rollAndScore();
}

void offerBonusBalls() {
  switch (bowlersBonus()) {
    case BonusState::StrikePending:
    case BonusState::DoublePending:
      offerTwoBalls();
      break;
    case BonusState::SparePending:
      offerOneBall();
      break;
    default:
      break;
  }
}

}  // namespace korv
