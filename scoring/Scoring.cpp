#include "scoring/Scoring.h"

#include "game/state/GameState.h"
#include "game/state/Print.h"
#include "game/state/SheetGeometry.h"
#include "lane/Delivery.h"
#include "scoring/Bonus.h"

namespace korv {

void rollAndScore() {
  deliverBall();
  applyBonus();
  showTotal();
}

// Every ball counts its pins at once, and once or twice more for each strike or spare waiting.
void applyBonus() {
  const int b = game.bowler;
  const BonusStep step =
      bonusAfterBall(game.bonusState[b], game.ballPins, game.rackPins, game.freshRack);
  game.totals[b] += game.ballPins + step.extra;
  game.bonusState[b] = step.next;
}

// Totals never fall, so the new number always covers the old one.
void showTotal() {
  const int b = game.bowler;
  screen().setColour(bowlerColour(b), kBlack);
  placeCursorAt(totalCell(b));
  screen().printNumber(static_cast<float>(game.totals[b]), true);
  screen().setColour(kBlack, bowlerColour(b));
}

}  // namespace korv
