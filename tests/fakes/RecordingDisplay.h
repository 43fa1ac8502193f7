#pragma once

#include <gtest/gtest.h>

#include "console/DisplayHost.h"
#include "console/Text.h"
#include "console/TextScreen.h"
#include "tests/fakes/PresentedPicture.h"

namespace korv::testing {

// A display that shows each presented picture and holds every present to its damage: a change
// that the damage does not name fails the test that made it. Tests read what it shows, count the
// presents, bells and scrolls, and check that it shows exactly what the screen holds.
class RecordingDisplay : public DisplayHost {
 public:
  struct Counts {
    long presents = 0;
    long newPictures = 0;   // presents of a whole new picture (the first, a mode switch)
    long changedCells = 0;  // cells named by the damage, over all presents
    long scrolls = 0;
    long cursorChanges = 0;
    long borderChanges = 0;
    long bells = 0;
  };

  explicit RecordingDisplay(DisplayStart start = {}) : shown_(start) {}

  void present(const ScreenPicture& picture) override;

  int width() const { return shown_.width(); }
  const Cell& at(int row, int col) const { return shown_.at(row, col); }
  // The codes of one row as shown, columns 1 to the width.
  Text rowText(int row) const;
  const ShownCursor& cursor() const { return shown_.cursor(); }
  int border() const { return shown_.border(); }
  const Counts& counts() const { return counts_; }
  void resetCounts() { counts_ = {}; }
  // Whether the picture changed after the last present: that change would not be on the display.
  bool unpresented() const { return picture_ != nullptr && picture_->damage().any(); }

  // Whether the display shows the screen: width, every cell, the cursor and the border.
  ::testing::AssertionResult mirrors(const TextScreen& screen) const;

 private:
  PresentedPicture shown_;
  const ScreenPicture* picture_ = nullptr;
  Counts counts_;
};

}  // namespace korv::testing
