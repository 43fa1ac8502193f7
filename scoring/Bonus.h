#pragma once

#include "scoring/BonusState.h"

namespace korv {

// What one ball pays beyond its own pins, and the bowler's bonus state after it.
struct BonusStep {
  int extra = 0;
  BonusState next = BonusState::Open;
  friend bool operator==(const BonusStep&, const BonusStep&) = default;
};

// The bonus rule for a ball of `ballPins` that leaves `rackPins` down in its rack.
BonusStep bonusAfterBall(BonusState before, int ballPins, int rackPins, bool freshRack);

}  // namespace korv
