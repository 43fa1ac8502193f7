#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "host/pc/Palette.h"
#include "host/window/FrameLayout.h"

namespace korv::xscreen {

// One cell of the game's 40-column picture as read back from a window's pixels.
struct ReadCell {
  std::uint8_t code = 32;
  int fg = 0;  // -1 where the cell shows one colour only: any foreground would do
  int bg = 0;
  // The cell's pixels are exactly the glyph of `code` from the font, each frame pixel a uniform
  // block of output pixels, in two colours of the palette. When false the rest says nothing.
  bool exact = false;
  friend bool operator==(const ReadCell&, const ReadCell&) = default;
};

// Reads cells of the 40-column picture from the pixels of the window's drawable, laid out as the
// window lays it out (window::FrameLayout), checking every output pixel against the glyph font and
// the palette. `pixelAt(x, y)` gives the drawable's pixels.
class CellReader {
 public:
  using PixelAt = std::function<pc::Rgb(int x, int y)>;

  CellReader(int drawableWidth, int drawableHeight);

  const window::FrameLayout& layout() const { return layout_; }
  // The drawable rectangle that cells rows `row`..`row + rows - 1`, columns `col`..`col + cols - 1`
  // cover, counted from 1: x, y, width, height.
  struct Rect {
    int x, y, width, height;
  };
  Rect cellsRect(int row, int col, int rows, int cols) const;

  ReadCell read(int row, int col, const PixelAt& pixelAt) const;
  // The colour of the border, read at the drawable's top left if there is a border there.
  std::optional<int> borderColour(const PixelAt& pixelAt) const;

 private:
  window::FrameSize frame_;
  window::FrameLayout layout_;
};

// The palette's number of a colour, if it is one of the palette's.
std::optional<int> paletteIndex(pc::Rgb rgb);

}  // namespace korv::xscreen
