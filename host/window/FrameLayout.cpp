#include "host/window/FrameLayout.h"

#include <algorithm>

namespace korv::window {

namespace {

// Frame rows scaled to output rows, rounded up: frame row r starts at the first output row
// whose top lies at or below r x 6/5 x scale.
int outputRowsBefore(int frameRows, int scale) {
  return (frameRows * kPixelHeightNumerator * scale + kPixelHeightDenominator - 1) /
         kPixelHeightDenominator;
}

}  // namespace

int FrameLayout::heightAt(FrameSize frame, int scale) {
  return outputRowsBefore(frame.height(), scale);
}

int FrameLayout::borderedWidthAt(FrameSize frame, int scale) {
  return (frame.width() + 2 * frame.width() / kBorderShare) * scale;
}

int FrameLayout::borderedHeightAt(FrameSize frame, int scale) {
  return outputRowsBefore(frame.height() + 2 * frame.height() / kBorderShare, scale);
}

FrameLayout FrameLayout::fit(FrameSize frame, int drawableWidth, int drawableHeight) {
  // The border gives way first: it thins, down to none, before the scale drops.
  int scale = 1;
  while (widthAt(frame, scale + 1) <= drawableWidth &&
         heightAt(frame, scale + 1) <= drawableHeight) {
    ++scale;
  }
  FrameLayout layout;
  layout.scale = scale;
  layout.width = widthAt(frame, scale);
  layout.height = heightAt(frame, scale);
  layout.x = std::max(0, (drawableWidth - layout.width) / 2);
  layout.y = std::max(0, (drawableHeight - layout.height) / 2);
  return layout;
}

int FrameLayout::firstRowOf(int frameRow) const {
  return outputRowsBefore(frameRow, scale);
}

int FrameLayout::frameRowAt(int row) const {
  return row * kPixelHeightDenominator / (kPixelHeightNumerator * scale);
}

}  // namespace korv::window
