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

// The final score sheet in plain code-page-437 text, read from the screen as the game leaves it.
struct FinalSheet {
  // The frame numbers, then for each bowler the name and the marks of the ten frames as the sheet
  // shows them.
  std::vector<Text> sheetRows;
  std::vector<Text> totals;  // each bowler's total
  // The score panel's rows as the screen shows them: each bowler's name, a colon and the total,
  // two entries a row.
  std::vector<Text> panelRows;

  bool empty() const { return sheetRows.empty(); }
};

FinalSheet finalSheet(const ScreenPicture& picture, const GameState& state);

// The sheet's lines for a terminal `width` columns wide, none of them longer: each total after
// the bowler's marks where both fit on one line; else the score panel's rows under the sheet, or
// its entries one a line where a row of two does not fit.
std::vector<Text> linesToFit(const FinalSheet& sheet, int width);

}  // namespace korv
