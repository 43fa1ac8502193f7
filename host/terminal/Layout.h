#pragma once

namespace korv::terminal {

struct TerminalSize {
  int rows = 24;
  int cols = 80;
  friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

// Where the text grid sits in the terminal. A 40-column grid in a terminal of at least 80
// columns shows each cell two columns wide, as the 40-column mode's wide characters are: on
// double-width lines where the terminal has them, else as a glyph and a blank.
struct Layout {
  int cellColumns = 1;       // terminal columns per grid cell, as addressed: 1 or 2
  bool doubleWidth = false;  // the grid's rows are double-width lines
  int gridLineColumns =
      80;              // the columns a grid row addresses (half the terminal's on double width)
  int top = 0;         // terminal row (from 0) of grid row 1
  int left = 0;        // terminal column (from 0) of grid column 1
  int shownRows = 25;  // 25, or 24 in a terminal of 24 rows (row 25 then stays hidden)
  bool tooSmall = false;

  static Layout fit(TerminalSize size, int gridWidth, bool doubleWidthLines = false);
};

}  // namespace korv::terminal
