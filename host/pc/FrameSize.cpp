/*
 * Sizes a text mode's picture; a column count other than 80 gets the 40-column layout.
 */
#include "host/pc/FrameSize.h"

#include "console/ScreenPicture.h"

namespace korv::pc {

int FrameSize::height() const {
  return kScreenRows * cellHeight;
}

FrameSize frameSizeFor(int columns) {
  if (columns == 80) return {80, 8, 16};
  return {40, 8, 8};
}

}  // namespace korv::pc
