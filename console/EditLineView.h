#pragma once

#include <cstddef>
#include <cstdint>

#include "console/Text.h"
#include "console/TextScreen.h"

namespace korv {

// The edit line on the screen. It starts at the cursor and runs on over the following rows,
// wrapping and scrolling like printed text; every code shows as its glyph.
class EditLineView {
 public:
  explicit EditLineView(TextScreen& screen);

  // Redraws the line from its character `from` to its end, and blanks the cells that it covered
  // before and covers no longer.
  void redraw(const Text& line, std::size_t from);
  // Puts the screen's cursor on the character `index`, or just after the line's last character.
  void placeCursor(std::size_t index, std::size_t length);
  // The cell that shows the character `index` of a line drawn this far.
  CursorPos cellOf(std::size_t index) const;

 private:
  // Where printing the character `index` starts: the pending position after the character
  // before it when `index` begins a row.
  CursorPos printPositionOf(std::size_t index) const;
  std::size_t width() const;
  // Cells from the start of the row on which the line starts.
  std::size_t offsetOf(std::size_t index) const;
  // Rows of the line, counted from 0 for the row on which it starts.
  std::size_t lineRowOf(std::size_t index) const;
  int rowOfLineRow(std::size_t lineRow) const;

  TextScreen& screen_;
  const CursorPos start_;
  const std::uint64_t scrollsAtStart_;  // the screen's scrolls move the line's rows up
  std::size_t covered_ = 0;             // characters of the line that the screen shows
  std::size_t rowsReached_ = 1;         // rows the line has run onto so far, its first included
};

}  // namespace korv
