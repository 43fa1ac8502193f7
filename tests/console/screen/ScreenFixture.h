#pragma once

#include <gtest/gtest.h>

#include <string>

#include "console/TextScreen.h"
#include "tests/fakes/RecordingDisplay.h"

namespace korv::testing {

inline constexpr DisplayStart kGameDisplay{40, 1, 1};

// A 40-column screen on a recording display, as the game has it after its start.
class ScreenTest : public ::testing::Test {
 protected:
  RecordingDisplay display{kGameDisplay};
  TextScreen screen{display, kGameDisplay};

  // Marks column 1 of every row with a letter of its own (row 1 'A' ... row 25 'Y'), so that a
  // scroll shows where each row went.
  void markRows() {
    for (int row = 1; row <= kScreenRows; ++row) {
      screen.moveCursor({row, 1});
      screen.putGlyph(static_cast<std::uint8_t>('A' + row - 1));
    }
    screen.present();
  }

  // `count` characters of one row from `col`, read back as the game reads them.
  std::string textAt(int row, int col, int count) const {
    std::string text;
    for (int c = col; c < col + count; ++c) text += static_cast<char>(screen.charAt(row, c));
    return text;
  }
};

}  // namespace korv::testing
