#include "game/Frames.h"
namespace korv {
void playGame() {}
void clearLane() {}
void newRackBall() {}
void nextBall() {}
void offerBonusBalls() {}
}  // namespace korv
