/*
 * playGame runs all ten frames; the others are steps of a bowler's turn.
 */
#pragma once

namespace korv {

void playGame();
void clearLane();
void newRackBall();
void nextBall();
void offerBonusBalls();

}  // namespace korv
