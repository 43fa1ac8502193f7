#include "console/ScreenPicture.h"

#include <algorithm>

namespace korv {

void Damage::Span::add(int col) {
  first = std::min(first, col);
  last = std::max(last, col);
}

bool Damage::any() const {
  return everything || scrolls > 0 || border || cursor || bells > 0 ||
         std::any_of(rows.begin(), rows.end(), [](const Span& s) { return !s.empty(); });
}

// A write that leaves the cell as it was changes nothing a display must redraw.
void ScreenPicture::write(int row, int col, const Cell& cell) {
  Cell& target = cells_[index(row)][index(col)];
  if (target == cell) return;
  target = cell;
  span(row).add(col);
}

void ScreenPicture::blankRows(int first, int last, const Cell& blank) {
  for (int row = first; row <= last; ++row) {
    for (int col = 1; col <= width_; ++col) write(row, col, blank);
  }
}

// The changes already made move up with their rows, so that they stay where the cells now are.
void ScreenPicture::scrollUp(const Cell& blank) {
  std::move(cells_.begin() + 1, cells_.begin() + kWindowRows, cells_.begin());
  cells_[index(kWindowRows)].fill(blank);
  std::move(damage_.rows.begin() + 1, damage_.rows.begin() + kWindowRows, damage_.rows.begin());
  span(kWindowRows).addAll(width_);
  ++damage_.scrolls;
}

void ScreenPicture::selectMode(int width, const Cell& blank) {
  width_ = width;
  for (auto& row : cells_) row.fill(blank);
  damage_.everything = true;
  damage_.cursor = true;
}

void ScreenPicture::setBorder(int colour) {
  if (colour == border_) return;
  border_ = colour;
  damage_.border = true;
}

void ScreenPicture::showCursor(const ShownCursor& cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  damage_.cursor = true;
}

}  // namespace korv
