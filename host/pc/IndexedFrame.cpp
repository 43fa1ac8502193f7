/*
 * Draws text cells into a frame whose pixels each carry both colours of the blink, so that a turn
 * of the blink needs no redrawing of cells. While drawing, it keeps a count of blinking pixels for
 * each row and of rows that have any, which lets callers ask about blinking without scanning
 * pixels. The constructor selects a mode, and selecting another clears pixels and counts together.
 */
#include "host/pc/IndexedFrame.h"

#include <algorithm>

namespace korv::pc {

namespace {

constexpr int kGlyphTopBit = 7;

// Colour 14 shown and 1 hidden give 0x1E.
std::uint8_t twoColours(int shown, int hidden) {
  return static_cast<std::uint8_t>(shown | (hidden << 4));
}

}  // namespace

void FrameRect::add(const FrameRect& other) {
  // An empty rectangle must not take part in the union: the default one at 0, 0 would stretch the
  // result to the frame's corner.
  if (other.empty()) return;
  if (empty()) {
    *this = other;
    return;
  }
  x0 = std::min(x0, other.x0);
  y0 = std::min(y0, other.y0);
  x1 = std::max(x1, other.x1);
  y1 = std::max(y1, other.y1);
}

void IndexedFrame::selectMode(int columns) {
  size_ = frameSizeFor(columns);
  pixels_.assign(static_cast<std::size_t>(size_.width() * size_.height()), 0);
  blinkingPixels_.fill(0);
  blinkingRows_ = 0;
}

FrameRect IndexedFrame::cellRect(int row, int col) const {
  // Cells count from 1: in the 40-column mode row 2, column 3 covers x 16 to 24 and y 8 to 16.
  const int x = (col - 1) * size_.cellWidth;
  const int y = (row - 1) * size_.cellHeight;
  return {x, y, x + size_.cellWidth, y + size_.cellHeight};
}

void IndexedFrame::drawCell(int row, int col, const Cell& cell,
                            std::span<const std::uint8_t> glyphRows) {
  const FrameRect rect = cellRect(row, col);
  const int fg = cell.fg & 0x0F;
  const int bg = cell.bg & 0x07;
  // Only the foreground of a blinking cell gets two different colours; paper looks the same in
  // both halves.
  const std::uint8_t ink = twoColours(fg, cell.blink ? bg : fg);
  const std::uint8_t paper = twoColours(bg, bg);
  for (int line = 0; line < size_.cellHeight; ++line) {
    const int y = rect.y0 + line;
    const std::uint8_t bits = glyphRows[static_cast<std::size_t>(line)];
    int blinking = blinkingPixels_[static_cast<std::size_t>(y)];
    std::uint8_t* out = &pixels_[index(rect.x0, y)];
    for (int x = 0; x < size_.cellWidth; ++x) {
      const bool inked = ((bits >> (kGlyphTopBit - x)) & 1) != 0;
      const std::uint8_t before = out[x];
      out[x] = inked ? ink : paper;
      // Adds 1 when the pixel starts to blink and takes 1 away when it stops. The colours are
      // compared, not the cell's blink flag, so a blinking cell whose two colours are equal does
      // not count.
      blinking += (colourShown(out[x], false) != colourShown(out[x], true)) -
                  (colourShown(before, false) != colourShown(before, true));
    }
    setBlinkingPixels(y, blinking);
  }
}

void IndexedFrame::setBlinkingPixels(int y, int count) {
  int& now = blinkingPixels_[static_cast<std::size_t>(y)];
  // Changes only when the row goes from no blinking pixels to some, or back; `now` must still hold
  // the old count here.
  blinkingRows_ += (count > 0) - (now > 0);
  now = count;
}

}  // namespace korv::pc
