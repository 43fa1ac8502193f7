#include "game/ScoreSheet.h"

#include "game/state/GameState.h"
#include "game/state/Print.h"

namespace korv {

namespace {

constexpr int kRuleCode = 196;
constexpr int kSeparatorCode = 179;
constexpr int kSheetRuleLength = 31;  // columns 10 to 40
constexpr int kLaneRuleLength = 39;   // columns 1 to 39
constexpr int kFramesWithSeparator = 9;
constexpr int kPanelEntryWidth = 20;

void drawBowlerRows(int bowlerNumber) {
  const int row = 2 * bowlerNumber + 1;
  screen().placeCursor(row, 1);
  screen().setColour(bowlerNumber + 1);
  screen().printText(game.names[bowlerNumber - 1], false);
  screen().placeCursor(std::nullopt, 12);
  screen().setColour(kBrightWhite);
  const Text separator = TextScreen::concat(TextScreen::charString(kSeparatorCode), "  ");
  for (int i = 0; i < kFramesWithSeparator; ++i) screen().printText(separator, false);
  printAt(row + 1, 10, repeatCode(kRuleCode, kSheetRuleLength));
}

// Each entry fills exactly 20 columns: the name, ":" and blanks.
void drawScorePanel() {
  screen().placeCursor(12, 1);
  for (int k = 0; k < game.bowlerCount; ++k) {
    if (k == 2) screen().placeCursor(14, 1);
    screen().setColour(bowlerColour(k));
    screen().printText(game.names[k], false);
    screen().printText(":", false);
    screen().printSpaces(kPanelEntryWidth - 1 - textLength(game.names[k]));
  }
}

}  // namespace

void drawScoreSheet() {
  screen().clearScreen();
  screen().setColour(kBrightWhite);
  screen().placeCursor(1, 10);
  screen().printText(" 1  2  3  4  5  6  7  8  9  10", true);
  printAt(2, 10, repeatCode(kRuleCode, kSheetRuleLength));
  for (int i = 1; i <= game.bowlerCount; ++i) drawBowlerRows(i);
  drawScorePanel();
  screen().setColour(kBrightWhite);
  printAt(15, 1, repeatCode(kRuleCode, kLaneRuleLength));
  printAt(25, 1, repeatCode(kRuleCode, kLaneRuleLength));
}

}  // namespace korv
