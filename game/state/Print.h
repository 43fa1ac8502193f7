#pragma once

#include <string_view>

#include "game/state/GameState.h"

namespace korv {

// Places the cursor and prints a text there, without end of line: how the game draws on the lane.
inline void printAt(int row, int col, std::string_view text) {
  screen().placeCursor(row, col);
  screen().printText(text, false);
}

// Places the cursor on a cell of the sheet or the panel.
inline void placeCursorAt(CursorPos cell) {
  screen().placeCursor(cell.row, cell.col);
}

// A text of `count` copies of one character code.
inline Text repeatCode(int code, int count) {
  Text text;
  for (int i = 0; i < count; ++i) text = TextScreen::concat(text, TextScreen::charString(code));
  return text;
}

}  // namespace korv
