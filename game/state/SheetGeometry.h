#pragma once

#include "console/TextScreen.h"

namespace korv {

// Where the score sheet and the score panel stand on the screen: drawn by the game, written into
// by the marks and the totals, read back by the tests. Bowlers are counted from 0, frames from 1.

// The header with the frame numbers, the rule under it, and the sheet's rules: columns 10 to 40.
inline constexpr int kHeaderRow = 1;
inline constexpr int kSheetFirstCol = 10;
inline constexpr int kSheetRuleLength = 31;
// A frame's mark cells are three columns apart; the separators stand between them.
inline constexpr int kFrameWidth = 3;
inline constexpr int kFirstSeparatorCol = 12;

// Two rows a bowler below the header: the name and the marks, then a rule.
constexpr int nameRow(int bowler) {
  return 2 * bowler + 3;
}

// The cell of a bowler's mark for the ball in `ballSlot` (0 to 2) of a frame: frame 1 in columns
// 10 and 11, frame 10 in columns 37 to 39, its third ball included.
constexpr CursorPos markCell(int bowler, int frame, int ballSlot) {
  return {nameRow(bowler), kSheetFirstCol + kFrameWidth * (frame - 1) + ballSlot};
}

// The panel holds two entries a row, bowlers 0 and 1 on row 12, 2 and 3 on row 14, each a name, a
// colon and blanks over 20 columns.
inline constexpr int kPanelEntryWidth = 20;
constexpr CursorPos panelEntry(int bowler) {
  return {bowler < 2 ? 12 : 14, 1 + bowler % 2 * kPanelEntryWidth};
}

// A bowler's total stands in the panel entry from its eleventh column, after the name and the
// colon, which end by its ninth.
inline constexpr int kTotalOffset = 10;
constexpr CursorPos totalCell(int bowler) {
  const CursorPos entry = panelEntry(bowler);
  return {entry.row, entry.col + kTotalOffset};
}

}  // namespace korv
