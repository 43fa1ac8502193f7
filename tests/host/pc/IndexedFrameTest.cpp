#include <gtest/gtest.h>

#include <array>

#include "host/pc/IndexedFrame.h"

namespace korv::pc {
namespace {

// A glyph with the leftmost pixel of its first row and the whole of its last row inked.
constexpr std::array<std::uint8_t, 8> kCorner = {0x80, 0, 0, 0, 0, 0, 0, 0xFF};
constexpr std::array<std::uint8_t, 8> kBlank{};

struct Shown {
  int foregroundPhase;
  int backgroundPhase;
};

Shown shownAt(const IndexedFrame& frame, int x, int y) {
  const std::uint8_t pixel = frame.pixel(x, y);
  return {IndexedFrame::colourShown(pixel, true), IndexedFrame::colourShown(pixel, false)};
}

// A cell's inked pixels take its foreground and the rest its background; a blinking cell's inked
// pixels show the background in the other half of the blink, and its paper never changes.
TEST(IndexedFrame, DrawsACellsGlyphInItsColoursAndItsBlink) {
  IndexedFrame frame(40);
  frame.drawCell(2, 3, {65, 14, 1, false}, kCorner);
  frame.drawCell(2, 4, {65, 12, 4, true}, kCorner);
  struct Case {
    int x, y;
    int foregroundPhase, backgroundPhase;
  };
  const Case cases[] = {
      {16, 8, 14, 14}, {17, 8, 1, 1}, {16, 15, 14, 14}, {23, 15, 14, 14}, {17, 9, 1, 1},
      {24, 8, 12, 4},  {25, 8, 4, 4}, {31, 15, 12, 4},  {15, 8, 0, 0},    {32, 15, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "pixel " << c.x << "," << c.y);
    const Shown shown = shownAt(frame, c.x, c.y);
    EXPECT_EQ(shown.foregroundPhase, c.foregroundPhase);
    EXPECT_EQ(shown.backgroundPhase, c.backgroundPhase);
  }
}

// The frame knows which of its rows blink as cells come and go: a blinking blank shows nothing
// that blinks, a blinking glyph does on the rows it inks, and drawing over it ends that.
TEST(IndexedFrame, KnowsWhichRowsBlink) {
  IndexedFrame frame(40);
  frame.drawCell(5, 1, {32, 7, 0, true}, kBlank);
  EXPECT_FALSE(frame.anyBlinks());
  frame.drawCell(5, 1, {65, 7, 0, true}, kCorner);
  frame.drawCell(5, 2, {65, 7, 0, true}, kCorner);
  EXPECT_TRUE(frame.anyBlinks());
  EXPECT_TRUE(frame.rowBlinks(32));
  EXPECT_FALSE(frame.rowBlinks(33));
  EXPECT_TRUE(frame.rowBlinks(39));
  frame.drawCell(5, 1, {65, 7, 0, false}, kCorner);
  EXPECT_TRUE(frame.rowBlinks(32));
  frame.drawCell(5, 2, {65, 0, 0, true}, kCorner);  // black on black: nothing to see blink
  EXPECT_FALSE(frame.anyBlinks());
  frame.drawCell(25, 40, {65, 7, 0, true}, kCorner);
  frame.selectMode(40);
  EXPECT_FALSE(frame.anyBlinks());
}

}  // namespace
}  // namespace korv::pc
