#include "host/pc/PictureFrame.h"

#include <gtest/gtest.h>

#include "host/pc/Glyphs.h"

namespace korv::pc {
namespace {

// Whether the frame shows cell (row, col) as the glyph of its code in its colours.
bool showsCell(const IndexedFrame& frame, int row, int col, const Cell& cell) {
  const FrameRect rect = frame.cellRect(row, col);
  const int height = rect.y1 - rect.y0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < rect.x1 - rect.x0; ++x) {
      const bool inked =
          height == 16 ? glyph8x16(cell.code).inked(x, y) : glyph8x8(cell.code).inked(x, y);
      const int shown = IndexedFrame::colourShown(frame.pixel(rect.x0 + x, rect.y0 + y), true);
      if (shown != (inked ? cell.fg : cell.bg)) return false;
    }
  }
  return true;
}

// A new picture is drawn whole; after that only the cells its damage names (and rows 1-24 after
// a scroll), each in its glyph and colours, and the frame pixels drawn are said.
TEST(PictureFrame, DrawsWhatTheDamageNames) {
  ScreenPicture picture(40, {1, 1, false, CursorShape::Underline});
  IndexedFrame frame(80);
  picture.write(3, 5, {'A', 14, 1, false});
  FrameDrawn drawn = drawDamage(picture, frame);
  EXPECT_TRUE(drawn.everything);
  EXPECT_EQ(frame.size(), frameSizeFor(40));
  EXPECT_EQ(drawn.pixels, (FrameRect{0, 0, 320, 200}));
  EXPECT_TRUE(showsCell(frame, 3, 5, picture.cell(3, 5)));
  picture.presented();

  picture.write(25, 40, {'Z', 2, 0, false});
  picture.write(25, 38, {'Y', 2, 0, false});
  drawn = drawDamage(picture, frame);
  EXPECT_FALSE(drawn.everything);
  EXPECT_EQ(drawn.pixels, (FrameRect{296, 192, 320, 200}));
  EXPECT_TRUE(showsCell(frame, 25, 40, picture.cell(25, 40)));
  picture.presented();

  picture.scrollUp({32, 7, 0, false});
  drawn = drawDamage(picture, frame);
  EXPECT_EQ(drawn.pixels, (FrameRect{0, 0, 320, 192}));
  EXPECT_TRUE(showsCell(frame, 2, 5, picture.cell(2, 5)));
  EXPECT_TRUE(showsCell(frame, 3, 5, picture.cell(3, 5)));
}

// Eighty columns take the 8 x 16 font.
TEST(PictureFrame, EightyColumnsTakeTheTallerGlyphs) {
  ScreenPicture picture(80, {1, 1, false, CursorShape::Underline});
  picture.write(25, 80, {'g', 7, 0, false});
  IndexedFrame frame(40);
  drawDamage(picture, frame);
  EXPECT_EQ(frame.size(), frameSizeFor(80));
  EXPECT_TRUE(showsCell(frame, 25, 80, picture.cell(25, 80)));
}

// The cursor's lines: the lowest scan line for the underline, the lower half for the half block,
// in the foreground of its cell; nothing while hidden.
TEST(PictureFrame, TheCursorLooksAsItsShape) {
  ScreenPicture picture(40, {12, 27, true, CursorShape::Underline});
  picture.write(12, 27, {32, 3, 0, false});
  IndexedFrame frame(40);
  EXPECT_EQ(cursorLook(picture, frame), (CursorLook{true, {208, 95, 216, 96}, 3}));
  picture.showCursor({12, 27, true, CursorShape::HalfBlock});
  EXPECT_EQ(cursorLook(picture, frame), (CursorLook{true, {208, 92, 216, 96}, 3}));
  picture.showCursor({12, 27, false, CursorShape::HalfBlock});
  EXPECT_EQ(cursorLook(picture, frame), CursorLook{});
}

}  // namespace
}  // namespace korv::pc
