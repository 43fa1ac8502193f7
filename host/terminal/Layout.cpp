#include "host/terminal/Layout.h"

#include "console/DisplayHost.h"

namespace korv::terminal {

Layout Layout::fit(TerminalSize size, int gridWidth) {
  Layout layout;
  layout.cellColumns = gridWidth <= 40 && size.cols >= 2 * gridWidth ? 2 : 1;
  layout.shownRows = size.rows >= kScreenRows ? kScreenRows : kWindowRows;
  layout.tooSmall = size.cols < gridWidth || size.rows < kWindowRows;
  if (layout.tooSmall) return layout;
  layout.top = (size.rows - layout.shownRows) / 2;
  layout.left = (size.cols - gridWidth * layout.cellColumns) / 2;
  return layout;
}

}  // namespace korv::terminal
