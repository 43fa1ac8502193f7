#include "tests/fakes/RecordingDisplay.h"

#include <algorithm>

namespace korv::testing {

namespace {
// A cell no screen writes by itself: code 0 in black on black, blinking.
constexpr Cell kUnknown{0, 0, 0, true};
}  // namespace

RecordingDisplay::RecordingDisplay(DisplayStart start)
    : width_(start.width),
      cursor_{start.cursorRow, start.cursorCol, true, CursorShape::Underline} {}

void RecordingDisplay::modeChanged(int width) {
  ++counts_.modes;
  EXPECT_TRUE(width == 40 || width == TextScreen::kMaxWidth) << "mode of width " << width;
  width_ = std::clamp(width, 1, TextScreen::kMaxWidth);
  // A new mode shows nothing known until the screen says so: cells and cursor must follow.
  for (auto& row : cells_) row.fill(kUnknown);
  cursor_ = {.row = 0};
  changed();
}

void RecordingDisplay::cellChanged(int row, int col, const Cell& cell) {
  ++counts_.cells;
  if (onGrid(row, col)) cells_[row - 1][col - 1] = cell;
  changed();
}

void RecordingDisplay::rowsBlanked(int first, int last, const Cell& blank) {
  ++counts_.blankings;
  if (onGrid(first, 1) && onGrid(last, 1) && first <= last) {
    for (int row = first; row <= last; ++row) cells_[row - 1].fill(blank);
  } else {
    ADD_FAILURE() << "rows " << first << " to " << last << " blanked";
  }
  changed();
}

void RecordingDisplay::scrolledUp(const Cell& blank) {
  ++counts_.scrolls;
  std::move(cells_.begin() + 1, cells_.begin() + kWindowRows, cells_.begin());
  cells_[kWindowRows - 1].fill(blank);
  changed();
}

void RecordingDisplay::cursorChanged(int row, int col, bool visible, CursorShape shape) {
  ++counts_.cursorChanges;
  if (onGrid(row, col)) cursor_ = {row, col, visible, shape};
  changed();
}

void RecordingDisplay::borderChanged(int colour) {
  ++counts_.borders;
  EXPECT_TRUE(colour >= 0 && colour <= 15) << "border " << colour;
  border_ = colour;
  changed();
}

void RecordingDisplay::bell() {
  ++counts_.bells;
  changed();
}

void RecordingDisplay::present() {
  ++counts_.presents;
  unpresented_ = false;
}

Text RecordingDisplay::rowText(int row) const {
  Text text;
  for (int col = 1; col <= width_; ++col) text += static_cast<char>(at(row, col).code);
  return text;
}

::testing::AssertionResult RecordingDisplay::mirrors(const TextScreen& screen) const {
  if (width_ != screen.width()) {
    return ::testing::AssertionFailure() << "width " << width_ << ", screen " << screen.width();
  }
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= width_; ++col) {
      const Cell& shown = at(row, col);
      const Cell& held = screen.cell(row, col);
      if (shown != held) {
        return ::testing::AssertionFailure()
               << "cell " << row << "," << col << " shows code " << int{shown.code} << " fg "
               << int{shown.fg} << " bg " << int{shown.bg} << " blink " << shown.blink
               << "; screen holds code " << int{held.code} << " fg " << int{held.fg} << " bg "
               << int{held.bg} << " blink " << held.blink;
      }
    }
  }
  const ShownCursor held = screen.shownCursor();
  if (cursor_ != held) {
    return ::testing::AssertionFailure()
           << "cursor shown at " << cursor_.row << "," << cursor_.col << " visible "
           << cursor_.visible << "; screen has " << held.row << "," << held.col << " visible "
           << held.visible;
  }
  if (border_ != screen.border()) {
    return ::testing::AssertionFailure() << "border " << border_ << ", screen " << screen.border();
  }
  return ::testing::AssertionSuccess();
}

bool RecordingDisplay::onGrid(int row, int col) const {
  const bool inside = row >= 1 && row <= kScreenRows && col >= 1 && col <= width_;
  EXPECT_TRUE(inside) << "call at row " << row << ", column " << col;
  return inside;
}

}  // namespace korv::testing
