#include <gtest/gtest.h>

#include "host/window/FrameLayout.h"

namespace korv::window {
namespace {

// The picture takes the largest whole scale at which it fits, 6/5 as many rows as columns of it,
// and sits in the middle of what is left, the border: the border thins, down to none, before the
// scale drops; a drawable too small for scale 1 still gets scale 1. The window's own size at a
// scale, with the usual border, is 4:3.
TEST(FrameLayout, FitsTheLargestWholeScaleAndCentresThePicture) {
  struct Case {
    int columns, drawableWidth, drawableHeight;
    FrameLayout expected;  // scale, border left and top, picture width and height
  };
  const Case cases[] = {
      {40, 352, 264, {1, 16, 12, 320, 240}},  // the window at scale 1, its usual border
      {40, 704, 528, {2, 32, 24, 640, 480}},     {40, 1056, 792, {3, 48, 36, 960, 720}},
      {40, 1055, 792, {3, 47, 36, 960, 720}},  // a thinner border, the same scale
      {40, 960, 720, {3, 0, 0, 960, 720}},     // no border at all
      {40, 959, 720, {2, 159, 120, 640, 480}},   {40, 960, 719, {2, 160, 119, 640, 480}},
      {40, 700, 900, {2, 30, 210, 640, 480}},     // tall and narrow
      {40, 1920, 1080, {4, 320, 60, 1280, 960}},  // full screen on a 16:9 desktop
      {40, 1280, 1024, {4, 0, 32, 1280, 960}},    // full screen on a 5:4 desktop
      {40, 1000, 500, {2, 180, 10, 640, 480}},   {40, 200, 100, {1, 0, 0, 320, 240}},
      {80, 1056, 792, {1, 208, 156, 640, 480}},  {80, 1280, 960, {2, 0, 0, 1280, 960}},
      {80, 1408, 1056, {2, 64, 48, 1280, 960}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.columns << " columns in " << c.drawableWidth << "x" << c.drawableHeight);
    EXPECT_EQ(FrameLayout::fit(frameSizeFor(c.columns), c.drawableWidth, c.drawableHeight),
              c.expected);
  }
  for (int scale = 1; scale <= 5; ++scale) {
    const FrameSize frame = frameSizeFor(40);
    EXPECT_EQ(FrameLayout::borderedWidthAt(frame, scale) * 3,
              FrameLayout::borderedHeightAt(frame, scale) * 4);
  }
}

// Every output row shows one frame row, each frame row takes 6/5 of the scale in whole rows
// (rounded down or up, never further), and the rows run in order without a gap.
TEST(FrameLayout, GivesEveryFrameRowItsShareOfOutputRows) {
  for (int scale = 1; scale <= 6; ++scale) {
    SCOPED_TRACE(scale);
    const FrameSize frame = frameSizeFor(40);
    const FrameLayout layout = FrameLayout::fit(frame, 352 * scale, 264 * scale);
    ASSERT_EQ(layout.scale, scale);
    EXPECT_EQ(layout.firstRowOf(frame.height()), layout.height);
    const int least = 6 * scale / 5;
    for (int row = 0; row < frame.height(); ++row) {
      const int first = layout.firstRowOf(row);
      const int rows = layout.firstRowOf(row + 1) - first;
      EXPECT_TRUE(rows == least || rows == least + (6 * scale % 5 != 0)) << "frame row " << row;
      EXPECT_EQ(layout.frameRowAt(first), row);
      EXPECT_EQ(layout.frameRowAt(first + rows - 1), row);
    }
  }
}

}  // namespace
}  // namespace korv::window
