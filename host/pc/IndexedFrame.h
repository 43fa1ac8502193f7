#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "console/ScreenPicture.h"
#include "host/pc/FrameSize.h"

namespace korv::pc {

// A rectangle of frame pixels, x0..x1 and y0..y1 exclusive of the ends; empty when x0 >= x1.
struct FrameRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
  bool contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
  void add(const FrameRect& other);
  friend bool operator==(const FrameRect&, const FrameRect&) = default;
};

// A host's picture as frame pixels of colour numbers, drawn from the screen's cells. Each
// pixel holds two colours: the low four bits are what it shows while blinking cells show their
// foreground, the high four bits what it shows in the other half of the blink (the cell's
// background, for the foreground pixels of a blinking cell). The frame records pixels, not cells:
// which character a cell holds is found in the screen's picture alone.
class IndexedFrame {
 public:
  explicit IndexedFrame(int columns = 40) { selectMode(columns); }

  // A blank frame of the mode of `columns`, every pixel black.
  void selectMode(int columns);
  FrameSize size() const { return size_; }

  // Draws the cell at (row, col), counted from 1, with the glyph of its code: `glyphRows` is one
  // byte a scan line, the leftmost pixel in the top bit, the cell's height long.
  void drawCell(int row, int col, const Cell& cell, std::span<const std::uint8_t> glyphRows);
  FrameRect cellRect(int row, int col) const;

  std::uint8_t pixel(int x, int y) const { return pixels_[index(x, y)]; }
  static int colourShown(std::uint8_t pixel, bool blinkShowsForeground) {
    return blinkShowsForeground ? pixel & 0x0F : pixel >> 4;
  }
  // Whether any pixel of frame row y changes with the blink.
  bool rowBlinks(int y) const { return blinkingPixels_[static_cast<std::size_t>(y)] > 0; }
  bool anyBlinks() const { return blinkingRows_ > 0; }

 private:
  static constexpr int kTallestFrame = 400;

  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(size_.width()) +
           static_cast<std::size_t>(x);
  }
  void setBlinkingPixels(int y, int count);

  FrameSize size_;
  std::vector<std::uint8_t> pixels_;
  std::array<int, kTallestFrame> blinkingPixels_{};  // a frame row's pixels that blink
  int blinkingRows_ = 0;
};

}  // namespace korv::pc
