/*
 * Lays out the fixed parts of the screen from the top down: header, two rows a bowler, score
 * panel, then the rules around the lane. It takes the bowler count and names from `game`, so they
 * must be set first, and it clears the screen, so it must run before anything is drawn that should
 * stay.
 */
#include "game/ScoreSheet.h"

#include "game/state/GameState.h"
#include "game/state/Print.h"
#include "game/state/SheetGeometry.h"
#include "lane/Lane.h"

namespace korv {

namespace {

constexpr int kRuleCode = 196;
constexpr int kSeparatorCode = 179;
constexpr int kFramesWithSeparator = 9;

Text sheetRule() {
  return repeatCode(kRuleCode, kSheetRuleLength);
}

// The lane's rules run along its rows from column 1.
Text laneRule() {
  return repeatCode(kRuleCode, kLaneLastCol);
}

void drawBowlerRows(int bowler) {
  const int row = nameRow(bowler);
  screen().placeCursor(row, 1);
  screen().setColour(bowlerColour(bowler));
  screen().printText(game.names[bowler], false);
  screen().placeCursor(std::nullopt, kFirstSeparatorCol);
  screen().setColour(kBrightWhite);
  // One bar and two blanks make a frame's three columns, so the bars fall in columns 12, 15 and so
  // on to 36, just before frame 10 begins in 37.
  const Text separator = TextScreen::concat(TextScreen::charString(kSeparatorCode), "  ");
  for (int i = 0; i < kFramesWithSeparator; ++i) screen().printText(separator, false);
  printAt(row + 1, kSheetFirstCol, sheetRule());
}

// Each entry fills exactly its width: the name, ":" and blanks; a row's second entry follows its
// first.
void drawScorePanel() {
  for (int k = 0; k < game.bowlerCount; ++k) {
    // Only bowlers 0 and 2 place the cursor; 1 and 3 go on in column 21, where the entry before
    // them ended.
    if (k % 2 == 0) placeCursorAt(panelEntry(k));
    screen().setColour(bowlerColour(k));
    screen().printText(game.names[k], false);
    screen().printText(":", false);
    // A name of five gives 20 - 1 - 5 = 14 blanks; a wrong width here would shift the row's second
    // entry.
    screen().printSpaces(kPanelEntryWidth - 1 - textLength(game.names[k]));
  }
}

}  // namespace

void drawScoreSheet() {
  screen().clearScreen();
  screen().setColour(kBrightWhite);
  screen().placeCursor(kHeaderRow, kSheetFirstCol);
  screen().printText(" 1  2  3  4  5  6  7  8  9  10", true);
  printAt(kHeaderRow + 1, kSheetFirstCol, sheetRule());
  for (int k = 0; k < game.bowlerCount; ++k) drawBowlerRows(k);
  drawScorePanel();
  screen().setColour(kBrightWhite);
  printAt(kLaneTopRow - 1, 1, laneRule());
  printAt(kLaneBottomRow + 1, 1, laneRule());
}

}  // namespace korv
