#pragma once

#include <cstdint>

namespace korv {

// One character cell of the screen.
struct Cell {
  std::uint8_t code = 32;  // code page 437
  std::uint8_t fg = 7;     // 0-15
  std::uint8_t bg = 0;     // 0-7
  bool blink = false;
  friend bool operator==(const Cell&, const Cell&) = default;
};

enum class CursorShape : std::uint8_t {
  Underline,  // the lowest scan line: line input in overtype
  HalfBlock,  // the lower half of the cell: line input in insert
};

inline constexpr int kScreenRows = 25;
inline constexpr int kWindowRows = 24;  // rows 1-24 scroll; row 25 never does

// What the display looks like when the program starts.
struct DisplayStart {
  int width = 80;  // 40 or 80
  int cursorRow = 1;
  int cursorCol = 1;
};

// The screen model tells a display what changed; the display mirrors it. Rows and columns count
// from 1. Calls arrive on the game's thread; present() ends each console operation, and everything
// reported before it must be visible when it returns.
class DisplayHost {
 public:
  virtual ~DisplayHost() = default;
  // The grid is now 25 rows of `width` columns; its cells follow as changes.
  virtual void modeChanged(int width) = 0;
  virtual void cellChanged(int row, int col, const Cell& cell) = 0;
  // Rows first..last were all set to `blank`.
  virtual void rowsBlanked(int first, int last, const Cell& blank) = 0;
  // Rows 1-24 moved up one row; row 24 is now all `blank`.
  virtual void scrolledUp(const Cell& blank) = 0;
  // The cursor as shown: col is 1..width (the pending position shows in the last column).
  virtual void cursorChanged(int row, int col, bool visible, CursorShape shape) = 0;
  virtual void borderChanged(int colour) = 0;
  virtual void bell() = 0;
  virtual void present() = 0;
};

}  // namespace korv
