#include "scoring/Bonus.h"

#include "game/state/GameState.h"

namespace korv {

// Open and StrikeOneLeft look at the rack, the other states at the ball; only Open asks whether
// the rack was fresh (a strike) or not (a spare).
BonusStep bonusAfterBall(BonusState before, int ballPins, int rackPins, bool freshRack) {
  const bool clearedRack = rackPins == kPinsInRack;
  const bool tenPinBall = ballPins == kPinsInRack;
  switch (before) {
    case BonusState::StrikePending:
      return {ballPins, tenPinBall ? BonusState::DoublePending : BonusState::StrikeOneLeft};
    case BonusState::DoublePending:
      return {2 * ballPins, tenPinBall ? BonusState::DoublePending : BonusState::StrikeOneLeft};
    case BonusState::StrikeOneLeft:
      return {ballPins, clearedRack ? BonusState::SparePending : BonusState::Open};
    case BonusState::SparePending:
      return {ballPins, tenPinBall ? BonusState::StrikePending : BonusState::Open};
    case BonusState::Open:
    default:
      if (!clearedRack) return {0, BonusState::Open};
      return {0, freshRack ? BonusState::StrikePending : BonusState::SparePending};
  }
}

}  // namespace korv
