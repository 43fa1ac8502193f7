#pragma once

namespace korv::pc {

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

}  // namespace korv::pc
