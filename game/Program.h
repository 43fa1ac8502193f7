#pragma once

namespace korv {

// The program: set-up, the questions, the game and the play-again question, until the end.
void runProgram();
void setupGame();

}  // namespace korv
