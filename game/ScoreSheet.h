#pragma once

namespace korv {

// Draws the score sheet, the score panel and the lane's rules: everything that stays all game.
void drawScoreSheet();

}  // namespace korv
