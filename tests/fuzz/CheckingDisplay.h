#pragma once

#include <cstdlib>

#include "console/DisplayHost.h"
#include "console/TextScreen.h"
#include "tests/fakes/PresentedPicture.h"

namespace korv::fuzzing {

// A fuzz run stops at the first broken promise; libFuzzer keeps the input that broke it.
inline void require(bool holds) {
  if (!holds) std::abort();
}

// A display for the fuzz targets: it shows each presented picture, and stops the run at the first
// present whose damage does not name all that changed, or whose cells carry a colour no cell can
// have.
class CheckingDisplay : public DisplayHost {
 public:
  explicit CheckingDisplay(DisplayStart start) : shown_(start) {}

  void present(const ScreenPicture& picture) override {
    for (int row = 1; row <= kScreenRows; ++row) {
      for (const Cell& cell : picture.row(row)) require(cell.fg <= 15 && cell.bg <= 7);
    }
    require(picture.border() >= 0 && picture.border() <= 15);
    require(shown_.take(picture).empty());
    ++presents_;
  }

  // Whether the display shows what the screen holds: every cell of the grid and the cursor.
  bool mirrors(const TextScreen& screen) const {
    if (screen.width() != shown_.width() || screen.shownCursor() != shown_.cursor()) return false;
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int col = 1; col <= shown_.width(); ++col) {
        if (screen.cell(row, col) != shown_.at(row, col)) return false;
      }
    }
    return true;
  }
  long presents() const { return presents_; }

 private:
  testing::PresentedPicture shown_;
  long presents_ = 0;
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
