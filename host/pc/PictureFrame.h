#pragma once

#include "console/ScreenPicture.h"
#include "host/pc/IndexedFrame.h"

namespace korv::pc {

// What drawing a present's damage changed in a frame.
struct FrameDrawn {
  bool everything = false;  // the frame was made anew (the first present, a new mode)
  FrameRect pixels;         // the frame pixels drawn
};

// Draws into the frame every cell that the picture's damage names, each with the glyph of its
// code in the mode's font (8 x 8 for 40 columns, 8 x 16 for 80): the whole picture when it is
// new or of another width than the frame, rows 1-24 whole after a scroll. The hosts that show
// pixels (the window, the browser page) draw through here.
FrameDrawn drawDamage(const ScreenPicture& picture, IndexedFrame& frame);

// The cursor as a host draws it: the scan lines of its shape in its cell, in the colour of the
// cell's foreground.
struct CursorLook {
  bool visible = false;
  FrameRect lines;  // empty while hidden
  int colour = 7;
  friend bool operator==(const CursorLook&, const CursorLook&) = default;
};

// The underline is the cell's lowest scan line, the half block its lower half.
CursorLook cursorLook(const ScreenPicture& picture, const IndexedFrame& frame);

}  // namespace korv::pc
