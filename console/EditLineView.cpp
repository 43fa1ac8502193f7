#include "console/EditLineView.h"

#include <algorithm>

#include "console/KeyCodes.h"

namespace korv {

EditLineView::EditLineView(TextScreen& screen)
    : screen_(screen), start_(screen.cursor()), scrollsAtStart_(screen.scrollCount()) {}

void EditLineView::redraw(const Text& line, std::size_t from) {
  const std::size_t end = std::max(covered_, line.size());
  for (std::size_t i = from; i < end; ++i) {
    // Rows the line has reached before are reached directly; a row beyond them is reached by
    // printing on, which wraps and scrolls as it does for any text.
    const bool rowStart = offsetOf(i) % width() == 0;
    if ((i == from || rowStart) && lineRowOf(i) < rowsReached_) {
      screen_.moveCursor(cellOf(i));
    } else if (i == from) {
      screen_.moveCursor(printPositionOf(i));
    }
    screen_.putGlyph(i < line.size() ? static_cast<std::uint8_t>(line[i]) : chr::kBlank);
    rowsReached_ = std::max(rowsReached_, lineRowOf(i) + 1);
  }
  covered_ = line.size();
}

void EditLineView::placeCursor(std::size_t index, std::size_t length) {
  screen_.moveCursor(index < length ? cellOf(index) : printPositionOf(index));
}

std::size_t EditLineView::width() const {
  return static_cast<std::size_t>(screen_.width());
}

std::size_t EditLineView::offsetOf(std::size_t index) const {
  return static_cast<std::size_t>(start_.col - 1) + index;
}

std::size_t EditLineView::lineRowOf(std::size_t index) const {
  return offsetOf(index) / width();
}

CursorPos EditLineView::cellOf(std::size_t index) const {
  return {rowOfLineRow(lineRowOf(index)), static_cast<int>(offsetOf(index) % width()) + 1};
}

CursorPos EditLineView::printPositionOf(std::size_t index) const {
  const std::size_t offset = offsetOf(index);
  if (offset == 0 || offset % width() != 0) return cellOf(index);
  return {rowOfLineRow(lineRowOf(index) - 1), screen_.width() + 1};
}

// Rows 1-24 move up with each scroll; a line begun on row 25 stays there and runs on in row 24.
int EditLineView::rowOfLineRow(std::size_t lineRow) const {
  const int scrolled = static_cast<int>(screen_.scrollCount() - scrollsAtStart_);
  const int row = static_cast<int>(lineRow);
  if (start_.row > kWindowRows) return row == 0 ? start_.row : kWindowRows - scrolled + row;
  return start_.row - scrolled + row;
}

}  // namespace korv
