/*
 * Turns the console's picture of character cells into frame pixels and finds the cursor's lines on
 * them. drawDamage sets the frame's mode first, since glyph choice and cell rectangles follow from
 * it, then draws the damaged cells and gathers their rectangles. cursorLook measures the cursor's
 * cell in the same frame, so it counts on the frame already being in the picture's mode.
 */
#include "host/pc/PictureFrame.h"

#include "host/pc/Glyphs.h"

namespace korv::pc {

namespace {

constexpr int kTallCells = 16;

std::span<const std::uint8_t> glyphRows(FrameSize size, std::uint8_t code) {
  if (size.cellHeight == kTallCells) return glyph8x16(code).rows;
  return glyph8x8(code).rows;
}

}  // namespace

FrameDrawn drawDamage(const ScreenPicture& picture, IndexedFrame& frame) {
  FrameDrawn drawn;
  const Damage& damage = picture.damage();
  drawn.everything = damage.everything || picture.width() != frame.size().columns;
  if (drawn.everything) frame.selectMode(picture.width());
  for (int row = 1; row <= kScreenRows; ++row) {
    // After a scroll a row below the window still goes by its own damage span.
    const bool wholeRow = drawn.everything || (damage.scrolls > 0 && row <= kWindowRows);
    const Damage::Span span = wholeRow ? Damage::Span{1, picture.width()} : damage.row(row);
    for (int col = span.first; col <= span.last && col <= picture.width(); ++col) {
      const Cell& cell = picture.cell(row, col);
      frame.drawCell(row, col, cell, glyphRows(frame.size(), cell.code));
      drawn.pixels.add(frame.cellRect(row, col));
    }
  }
  return drawn;
}

CursorLook cursorLook(const ScreenPicture& picture, const IndexedFrame& frame) {
  const ShownCursor& shown = picture.cursor();
  if (!shown.visible) return {};
  FrameRect lines = frame.cellRect(shown.row, shown.col);
  const int height = lines.y1 - lines.y0;
  lines.y0 = lines.y1 - (shown.shape == CursorShape::HalfBlock ? height / 2 : 1);
  return {true, lines, picture.cell(shown.row, shown.col).fg & 0x0F};
}

}  // namespace korv::pc
