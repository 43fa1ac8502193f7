#include "host/run/FinalSheet.h"

#include <string>

#include "game/state/SheetGeometry.h"

namespace korv {

namespace {

// Each sheet row up to the last mark cell of frame 10; a total in a field this wide after it.
constexpr int kSheetColumns = markCell(0, kFrames, 2).col;
constexpr int kTotalWidth = 5;

Text rowText(const ScreenPicture& picture, int row) {
  Text text;
  for (int col = 1; col <= kSheetColumns; ++col) {
    const std::uint8_t code = picture.cell(row, col).code;
    text += static_cast<char>(code == 0 ? ' ' : code);
  }
  return text;
}

Text withoutTrailingBlanks(Text text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

bool playedToTheEnd(const GameState& state) {
  return state.frame > kFrames && !state.lastKey.empty();
}

std::vector<Text> finalSheet(const ScreenPicture& picture, const GameState& state) {
  std::vector<Text> lines{withoutTrailingBlanks(rowText(picture, kHeaderRow))};
  for (int bowler = 0; bowler < state.bowlerCount; ++bowler) {
    const std::string total = std::to_string(state.totals[static_cast<std::size_t>(bowler)]);
    const Text padding(kTotalWidth + 1 - std::min<std::size_t>(total.size(), kTotalWidth), ' ');
    lines.push_back(rowText(picture, nameRow(bowler)) + padding + total);
  }
  return lines;
}

}  // namespace korv
