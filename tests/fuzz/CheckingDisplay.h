#pragma once

#include <algorithm>
#include <cstdlib>
#include <span>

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

  // The colours are checked in the cells the damage names (all of them in a new picture): every
  // other cell is held to what was shown, whose colours were checked when it was named.
  void present(const ScreenPicture& picture) override {
    const Damage& damage = picture.damage();
    for (int row = 1; row <= kScreenRows; ++row) {
      const std::span<const Cell> cells = picture.row(row);
      const Damage::Span span =
          damage.everything ? Damage::Span{1, picture.width()} : damage.row(row);
      for (int col = span.first; col <= std::min(span.last, picture.width()); ++col) {
        const Cell& cell = cells[static_cast<std::size_t>(col - 1)];
        require(cell.fg <= 15 && cell.bg <= 7);
      }
    }
    require(picture.border() >= 0 && picture.border() <= 15);
    require(shown_.take(picture).empty());
    ++presents_;
  }

  // Whether the display shows what the screen holds: every cell of the grid and the cursor.
  bool mirrors(const TextScreen& screen) const {
    if (screen.width() != shown_.width() || screen.shownCursor() != shown_.cursor()) return false;
    for (int row = 1; row <= kScreenRows; ++row) {
      if (!shown_.sameRow(screen.picture().row(row), row)) return false;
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
