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
    const bool everything = picture.damage().everything;
    std::string fault = everything ? std::string() : takeDamage(picture);
    if (everything || !fault.empty()) {
      width_ = picture.width();
      for (int row = 1; row <= kScreenRows; ++row) copyCells(picture.row(row), row, 1, width_);
    }
    cursor_ = picture.cursor();
    border_ = picture.border();
    return fault;
  }

  int width() const { return width_; }
  const Cell& at(int row, int col) const { return cells_[row - 1][col - 1]; }
  // Columns 1 to the width of one row.
  std::span<const Cell> row(int r) const {
    return std::span(cells_[r - 1]).first(static_cast<std::size_t>(width_));
  }
  const ShownCursor& cursor() const { return cursor_; }
  int border() const { return border_; }

  // Whether the cells of `row` are those shown, compared as bytes: the displays of the fuzz
  // targets compare whole rows after every operation.
  bool sameRow(std::span<const Cell> cells, int row) const {
    return sameCells(cells, row, 1, static_cast<int>(cells.size()));
  }

 private:
  // A cell no screen writes by itself: code 0 in black on black, blinking.
  static constexpr Cell kUnknown{0, 0, 0, true};

  // Moves the shown rows up as the picture scrolled, holds every cell outside the damage's spans
  // to what was shown (none of them may have changed), and copies in the cells of the spans. Each
  // row is compared in at most two runs of bytes, not cell by cell: most presents change a cell
  // or two, the whole games of the tests present thousands of times, and the fuzz targets present
  // after every operation.
  std::string takeDamage(const ScreenPicture& picture) {
    const Damage& damage = picture.damage();
    if (picture.width() != width_) return "the width changed without a new picture";
    if (picture.border() != border_ && !damage.border) return "the border changed unnamed";
    if (picture.cursor() != cursor_ && !damage.cursor) return "the cursor changed unnamed";
    for (int i = 0; i < damage.scrolls; ++i) {
      std::move(cells_.begin() + 1, cells_.begin() + kWindowRows, cells_.begin());
      cells_[kWindowRows - 1].fill(kUnknown);
    }
    for (int row = 1; row <= kScreenRows; ++row) {
      const std::span<const Cell> cells = picture.row(row);
      const Damage::Span& span = damage.row(row);
      const int first = span.empty() ? width_ + 1 : std::max(span.first, 1);
      const int last = span.empty() ? width_ : std::min(span.last, width_);
      if (!sameCells(cells, row, 1, first - 1) || !sameCells(cells, row, last + 1, width_)) {
        return unnamedCell(cells, row, span);
      }
      copyCells(cells, row, first, last);
    }
    return {};
  }

  std::string unnamedCell(std::span<const Cell> cells, int row, const Damage::Span& span) const {
    int col = 1;
    while (col <= width_ && (span.contains(col) || cells[col - 1] == at(row, col))) ++col;
    return "cell " + std::to_string(row) + "," + std::to_string(col) + " changed unnamed";
  }

  // Cells are four bytes without padding, so equal cells are equal bytes.
  static std::size_t bytesOf(int first, int last) {
    static_assert(sizeof(Cell) == 4);
    return sizeof(Cell) * static_cast<std::size_t>(last - first + 1);
  }
  // Whether columns first..last of `cells` are those shown in `row`; true when first > last.
  bool sameCells(std::span<const Cell> cells, int row, int first, int last) const {
    if (first > last) return true;
    return std::memcmp(&cells[first - 1], &at(row, first), bytesOf(first, last)) == 0;
  }
  void copyCells(std::span<const Cell> cells, int row, int first, int last) {
    if (first > last) return;
    std::memcpy(&cells_[row - 1][first - 1], &cells[first - 1], bytesOf(first, last));
  }

  int width_;
  std::array<std::array<Cell, kWidestScreen>, kScreenRows> cells_{};
  ShownCursor cursor_;
  int border_ = 0;
};

}  // namespace korv::testing
