/*
 * Centres the grid in the terminal and picks one or two columns per cell.
 */
#include "host/terminal/Layout.h"

#include "console/DisplayHost.h"

namespace korv::terminal {

Layout Layout::fit(TerminalSize size, int gridWidth, bool doubleWidthLines) {
  Layout layout;
  const bool wideCells = gridWidth <= 40 && size.cols >= 2 * gridWidth;
  layout.doubleWidth = wideCells && doubleWidthLines;
  layout.cellColumns = wideCells && !layout.doubleWidth ? 2 : 1;
  layout.gridLineColumns = layout.doubleWidth ? size.cols / 2 : size.cols;
  layout.shownRows = size.rows >= kScreenRows ? kScreenRows : kWindowRows;
  layout.tooSmall = size.cols < gridWidth || size.rows < kWindowRows;
  // Centring could give negative offsets here, so top and left stay 0.
  if (layout.tooSmall) return layout;
  layout.top = (size.rows - layout.shownRows) / 2;
  // For 40 cells in 100 columns: 10 at two columns per cell, 5 on double-width lines, which
  // address 50.
  layout.left = (layout.gridLineColumns - gridWidth * layout.cellColumns) / 2;
  return layout;
}

}  // namespace korv::terminal
