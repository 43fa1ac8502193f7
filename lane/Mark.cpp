#include "game/state/GameState.h"
#include "game/state/Print.h"
#include "game/state/SheetGeometry.h"
#include "lane/Delivery.h"
#include "lane/Lane.h"

namespace korv {

namespace {

Text markOfBall() {
  if (game.rackPins == kPinsInRack) return game.freshRack ? "X" : "/";
  return TextScreen::charString('0' + game.ballPins);
}

}  // namespace

// The first mark of a frame stands in the bowler's colour on black, the later ones in reverse.
void markBall() {
  game.rackPins += game.ballPins;
  placeCursorAt(markCell(game.bowler, game.frame, game.ballSlot));
  const int colour = bowlerColour(game.bowler);
  if (game.ballSlot == 0) {
    screen().setColour(colour, kBlack);
  } else {
    screen().setColour(kBlack, colour);
  }
  screen().printText(markOfBall(), true);
  screen().setColour(kBlack, colour);
  printAt(game.ballRow, kLaneLastCol, " ");
}

}  // namespace korv
