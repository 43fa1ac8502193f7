#pragma once

#include "host/pc/Blink.h"
#include "host/pc/IndexedFrame.h"
#include "host/pc/PictureFrame.h"

namespace korv::pc {

// The colour that frame pixel (x, y) shows in the blink phase `phase`: the cursor's colour on the
// cursor's lines while it shows, else the pixel's colour in the cells' half of the blink.
inline int shownColour(const IndexedFrame& frame, int x, int y, BlinkPhase phase,
                       const CursorLook& cursor) {
  if (cursor.visible && phase.cursorShown && cursor.lines.contains(x, y)) return cursor.colour;
  return IndexedFrame::colourShown(frame.pixel(x, y), phase.cellsShowForeground);
}

}  // namespace korv::pc
