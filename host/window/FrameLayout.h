#pragma once

#include "host/pc/FrameSize.h"

namespace korv::window {

// The frame's size, its pixels' height and its border, as every host that shows pixels has them.
using pc::FrameSize;
using pc::frameSizeFor;
using pc::kBorderShare;
using pc::kPixelHeightDenominator;
using pc::kPixelHeightNumerator;

// Where the frame lies in a drawable: `scale` output columns to a frame pixel, the largest whole
// number at which the picture fits (at least 1), and 6/5 of that in output rows, the rows of the
// frame taking their share of whole output rows; centred, the rest is the border, which may be
// thinner than its usual share (kBorderShare), down to none, before the scale drops.
struct FrameLayout {
  int scale = 1;
  int x = 0;  // the picture's top left in the drawable
  int y = 0;
  int width = 0;  // the picture's size in output pixels
  int height = 0;

  static FrameLayout fit(FrameSize frame, int drawableWidth, int drawableHeight);
  // The picture's size at `scale`, for a frame of `frame`.
  static int widthAt(FrameSize frame, int scale) { return frame.width() * scale; }
  static int heightAt(FrameSize frame, int scale);
  // The size of the picture with its usual border at `scale`: the size the window asks for.
  static int borderedWidthAt(FrameSize frame, int scale);
  static int borderedHeightAt(FrameSize frame, int scale);

  // The first output row, counted from the picture's top, of frame row `frameRow`; the frame's
  // height gives the picture's height.
  int firstRowOf(int frameRow) const;
  // The frame row that output row `row` (from the picture's top) shows.
  int frameRowAt(int row) const;
  friend bool operator==(const FrameLayout&, const FrameLayout&) = default;
};

}  // namespace korv::window
