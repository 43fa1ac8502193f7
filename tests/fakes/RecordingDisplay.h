#pragma once

#include <gtest/gtest.h>
#include <array>

#include "console/DisplayHost.h"
#include "console/Text.h"
#include "console/TextScreen.h"

namespace korv::testing {

// A display that mirrors the grid from the changes it is told and records the cursor, the border,
// the bells and the presents, so that a test can check that the display shows exactly what the
// screen holds. A call outside the grid fails the test that made it.
class RecordingDisplay : public DisplayHost {
 public:
  // How many calls of each kind arrived.
  struct Counts {
    long modes = 0;
    long cells = 0;
    long blankings = 0;
    long scrolls = 0;
    long cursorChanges = 0;
    long borders = 0;
    long bells = 0;
    long presents = 0;
  };

  explicit RecordingDisplay(DisplayStart start = {});

  void modeChanged(int width) override;
  void cellChanged(int row, int col, const Cell& cell) override;
  void rowsBlanked(int first, int last, const Cell& blank) override;
  void scrolledUp(const Cell& blank) override;
  void cursorChanged(int row, int col, bool visible, CursorShape shape) override;
  void borderChanged(int colour) override;
  void bell() override;
  void present() override;

  int width() const { return width_; }
  const Cell& at(int row, int col) const { return cells_[row - 1][col - 1]; }
  // The codes of one row as shown, columns 1 to the width.
  Text rowText(int row) const;
  const ShownCursor& cursor() const { return cursor_; }
  int border() const { return border_; }
  const Counts& counts() const { return counts_; }
  void resetCounts() { counts_ = {}; }
  // Whether something changed after the last present(): it would not be on the display yet.
  bool unpresented() const { return unpresented_; }

  // Whether the display shows the screen: width, every cell, the cursor and the border.
  ::testing::AssertionResult mirrors(const TextScreen& screen) const;

 private:
  bool onGrid(int row, int col) const;
  void changed() { unpresented_ = true; }

  int width_;
  std::array<std::array<Cell, TextScreen::kMaxWidth>, kScreenRows> cells_{};
  ShownCursor cursor_;
  int border_ = 0;
  Counts counts_;
  bool unpresented_ = false;
};

}  // namespace korv::testing
