#pragma once

namespace korv::window {

// The picture of one text mode in frame pixels: 40 columns of 8 x 8 cells (320 x 200) or 80
// columns of 8 x 16 cells (640 x 400).
struct FrameSize {
  int columns = 40;
  int cellWidth = 8;
  int cellHeight = 8;
  int width() const { return columns * cellWidth; }
  int height() const;
  friend bool operator==(const FrameSize&, const FrameSize&) = default;
};

FrameSize frameSizeFor(int columns);

// The display the frame was made for is a 4:3 screen: its pixels are 6/5 as high as wide.
inline constexpr int kPixelHeightNumerator = 6;
inline constexpr int kPixelHeightDenominator = 5;

// The border the display shows around the frame, as a 4:3 screen's picture has it: a twentieth
// of the frame's width on the left and on the right, of its height above and below.
inline constexpr int kBorderShare = 20;

// Where the frame lies in a drawable: `scale` output columns to a frame pixel, the largest whole
// number at which the picture with its border fits (at least 1), and 6/5 of that in output rows,
// the rows of the frame taking their share of whole output rows; centred, the rest is the
// border.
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
  // The size of the picture with its border at `scale`: the window's own size.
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
