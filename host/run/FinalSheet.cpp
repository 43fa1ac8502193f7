/*
 * Takes the final score sheet off the screen and lays it out for a terminal of a given width.
 * finalSheet copies the header, names, marks and panel rows from the picture's cells, but the
 * totals from the game state, so the picture must still show the sheet when it runs. linesToFit
 * then works from that copy alone and chooses the layout by width.
 */
#include "host/run/FinalSheet.h"

#include <algorithm>
#include <string>

#include "game/state/SheetGeometry.h"

namespace korv {

namespace {

// Each sheet row up to the last mark cell of frame 10; a total in a field this wide after it.
constexpr int kSheetColumns = markCell(0, kFrames, 2).col;
constexpr int kTotalWidth = 5;
constexpr int kMarksAndTotalColumns = kSheetColumns + 1 + kTotalWidth;
constexpr int kPanelColumns = 2 * kPanelEntryWidth;

Text cellsText(const ScreenPicture& picture, int row, int firstCol, int count) {
  Text text;
  for (int col = firstCol; col < firstCol + count; ++col) {
    const std::uint8_t code = picture.cell(row, col).code;
    // Code 0 becomes a blank, so that it is trimmed like one.
    text += static_cast<char>(code == 0 ? ' ' : code);
  }
  return text;
}

Text withoutTrailingBlanks(Text text) {
  // In a line of nothing but blanks the search gives npos, and npos + 1 wraps to 0, so the whole
  // line is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

Text cutTo(const Text& line, int width) {
  return line.substr(0, static_cast<std::size_t>(std::max(width, 0)));
}

Text withTotal(const Text& row, const Text& total) {
  // Right-aligns the total: "187" gets 6 - 3 = 3 blanks before it. One of five characters or more
  // still gets one blank, so it never touches the marks.
  const Text padding(kTotalWidth + 1 - std::min<std::size_t>(total.size(), kTotalWidth), ' ');
  return row + padding + total;
}

}  // namespace

bool playedToTheEnd(const GameState& state) {
  return state.frame > kFrames && !state.lastKey.empty();
}

FinalSheet finalSheet(const ScreenPicture& picture, const GameState& state) {
  FinalSheet sheet;
  sheet.sheetRows.push_back(cellsText(picture, kHeaderRow, 1, kSheetColumns));
  for (int bowler = 0; bowler < state.bowlerCount; ++bowler) {
    sheet.sheetRows.push_back(cellsText(picture, nameRow(bowler), 1, kSheetColumns));
    sheet.totals.push_back(std::to_string(state.totals[static_cast<std::size_t>(bowler)]));
    // Two bowlers share a panel row, so only the even ones fetch it: with three bowlers, 0 and 2
    // give two rows.
    if (bowler % 2 == 0) {
      sheet.panelRows.push_back(cellsText(picture, panelEntry(bowler).row, 1, kPanelColumns));
    }
  }
  return sheet;
}

std::vector<Text> linesToFit(const FinalSheet& sheet, int width) {
  std::vector<Text> lines;
  if (sheet.empty()) return lines;
  lines.push_back(sheet.sheetRows.front());
  const bool totalsBesideMarks = width >= kMarksAndTotalColumns;
  for (std::size_t bowler = 0; bowler < sheet.totals.size(); ++bowler) {
    // Row 0 of the sheet is the header, so bowler 0's marks are in row 1.
    const Text& row = sheet.sheetRows[bowler + 1];
    lines.push_back(totalsBesideMarks ? withTotal(row, sheet.totals[bowler]) : row);
  }
  if (!totalsBesideMarks) {
    for (const Text& row : sheet.panelRows) {
      if (width >= kPanelColumns) {
        lines.push_back(row);
        continue;
      }
      for (std::size_t entry = 0; entry < row.size(); entry += kPanelEntryWidth) {
        const Text text = withoutTrailingBlanks(row.substr(entry, kPanelEntryWidth));
        // A blank entry, as where a row holds only one bowler, makes no line.
        if (!text.empty()) lines.push_back(text);
      }
    }
  }
  for (Text& line : lines) line = cutTo(withoutTrailingBlanks(line), width);
  return lines;
}

}  // namespace korv
