#include <gtest/gtest.h>

#include "host/window/FrameLayout.h"

namespace korv::window {
namespace {

// The picture takes the largest whole scale at which it fits with its border, 6/5 as many rows
// as columns of it, and sits in the middle of what is left; a drawable too small for scale 1
// still gets scale 1. The window's own size at a scale is 4:3.
TEST(FrameLayout, FitsTheLargestWholeScaleAndCentresThePicture) {
  struct Case {
    int columns, drawableWidth, drawableHeight;
    FrameLayout expected;
  };
  const Case cases[] = {
      {40, 352, 264, {1, 16, 12, 320, 240}},
      {40, 1056, 792, {3, 48, 36, 960, 720}},
      {40, 1055, 792, {2, 207, 156, 640, 480}},
      {40, 1920, 1080, {4, 320, 60, 1280, 960}},  // full screen on a 16:9 desktop
      {40, 1000, 500, {1, 340, 130, 320, 240}},
      {40, 200, 100, {1, 0, 0, 320, 240}},
      {80, 1056, 792, {1, 208, 156, 640, 480}},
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
