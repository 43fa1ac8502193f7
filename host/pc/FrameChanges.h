#pragma once

#include <functional>
#include <optional>

#include "console/Clock.h"
#include "host/pc/Blink.h"
#include "host/pc/IndexedFrame.h"
#include "host/pc/PictureFrame.h"

namespace korv::pc {

// What a host showing pixels has to paint again since it last showed the frame: what the
// presents drew, the border, the cursor's move, and whatever a turn of the blink changes. The
// presents add to it; a show paints it and starts it afresh.
struct FrameChanges {
  bool everything = true;   // a new frame (the first, a new mode): paint it all, border included
  FrameRect pixels;         // the frame pixels the presents drew
  bool border = false;      // the border has another colour
  CursorLook cursor;        // as the last present left it
  CursorLook cursorBefore;  // as last shown, where it must be painted over

  // A present drew `drawn` and left the cursor as `now`; `borderChanged` when the border changed.
  void presented(const FrameDrawn& drawn, const CursorLook& now, bool borderChanged);
  bool any() const;
  // What is shown is now the frame as the presents left it.
  void shown();
  // Calls `paint` with each part of the frame that showing it in `phase`, after it was last
  // shown in `shownPhase`, must paint again: what the presents drew; the cursor where it was and
  // where it is, when it moved or its phase turned; and each run of rows that blink, when the
  // cells' phase turned. Neither the border nor the whole of a new frame: those are the host's.
  void forEachPart(const IndexedFrame& frame, BlinkPhase shownPhase, BlinkPhase phase,
                   const std::function<void(const FrameRect&)>& paint) const;
};

// Whether the picture looks different in `phase` than in `shownPhase`: the cursor shows and its
// phase turned, or cells blink and theirs did.
bool blinkTurned(BlinkPhase shownPhase, BlinkPhase phase, bool cursorShows, bool cellsBlink);
// The first turn of the blink after `after` that changes how the picture looks; none while nothing
// blinks.
std::optional<Instant> nextBlinkTurn(const Blink& blink, Instant after, bool cursorShows,
                                     bool cellsBlink);

}  // namespace korv::pc
