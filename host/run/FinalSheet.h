#pragma once

#include <vector>

#include "console/ScreenPicture.h"
#include "console/Text.h"
#include "game/state/GameState.h"

namespace korv {

// Whether the game has ended by its normal way: the ten frames played and the play-again
// question answered with anything but "Y" (which starts again). A break stop, a fatal report or
// a signal ends it otherwise.
bool playedToTheEnd(const GameState& state);

// The final score sheet as plain lines of code-page-437 text, read from the sheet on the screen:
// the frame numbers, then for each bowler the name and the marks of the ten frames as the sheet
// shows them, followed by the total.
std::vector<Text> finalSheet(const ScreenPicture& picture, const GameState& state);

}  // namespace korv
