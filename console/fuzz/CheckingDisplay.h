#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "console/DisplayHost.h"
#include "console/TextScreen.h"

namespace korv::fuzzing {

// A fuzz run stops at the first broken promise; libFuzzer keeps the input that broke it.
inline void require(bool holds) {
  if (!holds) std::abort();
}

// A display for the fuzz targets: it mirrors the grid from the changes it is told, and stops the
// run at the first call that reaches off the grid or carries a colour no cell can have.
class CheckingDisplay : public DisplayHost {
 public:
  explicit CheckingDisplay(int width) : width_(width) {}

  void modeChanged(int width) override {
    require(width == 40 || width == TextScreen::kMaxWidth);
    width_ = width;
    ++calls_;
  }
  void cellChanged(int row, int col, const Cell& cell) override {
    requireOnGrid(row, col);
    requireColours(cell);
    cells_[row - 1][col - 1] = cell;
    ++calls_;
  }
  void rowsBlanked(int first, int last, const Cell& blank) override {
    require(first >= 1 && first <= last && last <= kScreenRows);
    requireColours(blank);
    for (int row = first; row <= last; ++row) cells_[row - 1].fill(blank);
    ++calls_;
  }
  void scrolledUp(const Cell& blank) override {
    requireColours(blank);
    std::move(cells_.begin() + 1, cells_.begin() + kWindowRows, cells_.begin());
    cells_[kWindowRows - 1].fill(blank);
    ++calls_;
  }
  void cursorChanged(int row, int col, bool, CursorShape) override {
    requireOnGrid(row, col);
    ++calls_;
  }
  void borderChanged(int colour) override {
    require(colour >= 0 && colour <= 15);
    ++calls_;
  }
  void bell() override { ++calls_; }
  void present() override {}

  // Whether every cell of the grid shows what the screen holds.
  bool mirrors(const TextScreen& screen) const {
    if (screen.width() != width_) return false;
    // Rows compared whole: a comparison per cell would be most of the run's time.
    static_assert(sizeof(Cell) == 4, "a cell is its four bytes");
    for (int row = 1; row <= kScreenRows; ++row) {
      const std::size_t bytes = sizeof(Cell) * static_cast<std::size_t>(width_);
      if (std::memcmp(&screen.cell(row, 1), cells_[row - 1].data(), bytes) != 0) return false;
    }
    return true;
  }
  // Calls that changed what the display shows, the bell included.
  long calls() const { return calls_; }

 private:
  void requireOnGrid(int row, int col) const {
    require(row >= 1 && row <= kScreenRows && col >= 1 && col <= width_);
  }
  static void requireColours(const Cell& cell) { require(cell.fg <= 15 && cell.bg <= 7); }

  int width_;
  std::array<std::array<Cell, TextScreen::kMaxWidth>, kScreenRows> cells_{};
  long calls_ = 0;
};

// The screen's own promises about its cursor: on a row of the grid, in a column up to the pending
// position, and shown within the grid.
inline void requireCursorOnGrid(const TextScreen& screen) {
  const CursorPos cursor = screen.cursor();
  require(screen.width() == 40 || screen.width() == TextScreen::kMaxWidth);
  require(cursor.row >= 1 && cursor.row <= kScreenRows);
  require(cursor.col >= 1 && cursor.col <= screen.width() + 1);
  const ShownCursor shown = screen.shownCursor();
  require(shown.row == cursor.row && shown.col >= 1 && shown.col <= screen.width());
}

}  // namespace korv::fuzzing
