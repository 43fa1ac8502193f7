#include "game/state/GameState.h"
#include "game/state/Print.h"
#include "lane/Delivery.h"
#include "lane/Lane.h"

namespace korv {

namespace {

bool pinAt(int row, int col) {
  return screen().charAt(row, col) == kPinCode;
}

// Each pin behind a fallen one, one row over and one column on, falls too; a gap ends the chain.
// No pin stands in column 40 or in rows 16 and 24, so a chain never looks off the lane's edges.
void fellChain(int rowStep) {
  int row = game.ballRow;
  int col = game.ballCol;
  for (;;) {
    row += rowStep;
    ++col;
    if (!pinAt(row, col)) return;
    printAt(row, col, " ");
    ++game.ballPins;
    playPair(kFallingPinToneHz);
  }
}

}  // namespace

void knockPins() {
  if (!pinAt(game.ballRow, game.ballCol)) return;
  ++game.ballPins;  // the ball itself covers this pin on its next step
  fellChain(-1);
  fellChain(+1);
}

}  // namespace korv
