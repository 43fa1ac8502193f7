#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <string>

#include "console/DisplayHost.h"

namespace korv::testing {

// What a display showed after its last present, kept by the test displays to hold each present to
// its promise: every cell, the border and the cursor that changed since the last present must be
// named by the picture's damage. Plain C++, so that the fuzz targets check the same promise.
class PresentedPicture {
 public:
  explicit PresentedPicture(DisplayStart start)
      : width_(start.width),
        cursor_{start.cursorRow, start.cursorCol, true, CursorShape::Underline} {
    for (auto& row : cells_) row.fill(kUnknown);
  }

  // Takes in a presented picture. Returns what its damage failed to name, or "" when it named
  // everything that changed.
  std::string take(const ScreenPicture& picture) {
    std::string fault = picture.damage().everything ? std::string() : unnamedChange(picture);
    width_ = picture.width();
    for (int row = 1; row <= kScreenRows; ++row) {
      std::copy_n(picture.row(row).begin(), width_, cells_[row - 1].begin());
    }
    cursor_ = picture.cursor();
    border_ = picture.border();
    return fault;
  }

  int width() const { return width_; }
  const Cell& at(int row, int col) const { return cells_[row - 1][col - 1]; }
  const ShownCursor& cursor() const { return cursor_; }
  int border() const { return border_; }

 private:
  // A cell no screen writes by itself: code 0 in black on black, blinking.
  static constexpr Cell kUnknown{0, 0, 0, true};

  std::string unnamedChange(const ScreenPicture& picture) {
    const Damage& damage = picture.damage();
    if (picture.width() != width_) return "the width changed without a new picture";
    if (picture.border() != border_ && !damage.border) return "the border changed unnamed";
    if (picture.cursor() != cursor_ && !damage.cursor) return "the cursor changed unnamed";
    for (int i = 0; i < damage.scrolls; ++i) {
      std::move(cells_.begin() + 1, cells_.begin() + kWindowRows, cells_.begin());
      cells_[kWindowRows - 1].fill(kUnknown);
    }
    for (int row = 1; row <= kScreenRows; ++row) {
      // Whole rows first: most presents change a cell or two, and the whole games of the tests
      // present thousands of times.
      if (sameCells(picture.row(row), cells_[row - 1])) continue;
      for (int col = 1; col <= width_; ++col) {
        if (picture.cell(row, col) != at(row, col) && !damage.row(row).contains(col)) {
          return "cell " + std::to_string(row) + "," + std::to_string(col) + " changed unnamed";
        }
      }
    }
    return {};
  }

  // Cells are four bytes without padding, so equal cells are equal bytes.
  static bool sameCells(std::span<const Cell> row, const std::array<Cell, kWidestScreen>& shown) {
    static_assert(sizeof(Cell) == 4);
    return std::memcmp(row.data(), shown.data(), row.size_bytes()) == 0;
  }

  int width_;
  std::array<std::array<Cell, kWidestScreen>, kScreenRows> cells_{};
  ShownCursor cursor_;
  int border_ = 0;
};

}  // namespace korv::testing
