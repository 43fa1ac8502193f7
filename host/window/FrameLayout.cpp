#include "host/window/FrameLayout.h"

#include <algorithm>

namespace korv::window {

namespace {

constexpr int kRows = 25;

// Frame rows scaled to output rows, rounded up: frame row r starts at the first output row
// whose top lies at or below r x 6/5 x scale.
int outputRowsBefore(int frameRows, int scale) {
  return (frameRows * kPixelHeightNumerator * scale + kPixelHeightDenominator - 1) /
         kPixelHeightDenominator;
}

}  // namespace

int FrameSize::height() const {
  return kRows * cellHeight;
}

FrameSize frameSizeFor(int columns) {
  if (columns == 80) return {80, 8, 16};
  return {40, 8, 8};
}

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
  int scale = 1;
  while (borderedWidthAt(frame, scale + 1) <= drawableWidth &&
         borderedHeightAt(frame, scale + 1) <= drawableHeight) {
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
