#include "game/ScoreSheet.h"
namespace korv {
void drawScoreSheet() {}
}  // namespace korv
