#include "game/Program.h"
namespace korv {
void runProgram() {}
void setupGame() {}
}  // namespace korv
