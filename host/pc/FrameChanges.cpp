/*
 * Gathers what presents change until a show has painted it, and works out what a turn of the blink
 * adds. Each present goes through presented; after painting, shown must be called, or the same
 * parts count as changed again. The blink is kept apart from this record: the caller passes in the
 * phase last shown and the new one.
 */
#include "host/pc/FrameChanges.h"

#include <algorithm>

namespace korv::pc {

// Several presents may come before one show, so flags and pixels accumulate, while of the cursor
// only the latest look counts.
void FrameChanges::presented(const FrameDrawn& drawn, const CursorLook& now, bool borderChanged) {
  everything = everything || drawn.everything;
  pixels.add(drawn.pixels);
  border = border || borderChanged;
  cursor = now;
}

// Covers the presents' changes only; whether the blink calls for painting is blinkTurned's
// question.
bool FrameChanges::any() const {
  return everything || !pixels.empty() || border || cursor != cursorBefore;
}

void FrameChanges::shown() {
  everything = false;
  pixels = {};
  border = false;
  cursorBefore = cursor;
}

void FrameChanges::forEachPart(const IndexedFrame& frame, BlinkPhase shownPhase, BlinkPhase phase,
                               const std::function<void(const FrameRect&)>& paint) const {
  if (!pixels.empty()) paint(pixels);
  // The old place is painted as well, or a moved cursor would leave its lines behind. Parts may
  // overlap the pixels painted above.
  if (cursor != cursorBefore || phase.cursorShown != shownPhase.cursorShown) {
    if (!cursorBefore.lines.empty()) paint(cursorBefore.lines);
    if (!cursor.lines.empty()) paint(cursor.lines);
  }
  if (phase.cellsShowForeground == shownPhase.cellsShowForeground || !frame.anyBlinks()) return;
  const int height = frame.size().height();
  for (int y = 0; y < height; ++y) {
    if (!frame.rowBlinks(y)) continue;
    int end = y + 1;
    while (end < height && frame.rowBlinks(end)) ++end;
    paint({0, y, frame.size().width(), end});
    // Row `end` is already known not to blink, or is past the last, so the loop's own step may
    // skip it.
    y = end;
  }
}

bool blinkTurned(BlinkPhase shownPhase, BlinkPhase phase, bool cursorShows, bool cellsBlink) {
  return (cursorShows && phase.cursorShown != shownPhase.cursorShown) ||
         (cellsBlink && phase.cellsShowForeground != shownPhase.cellsShowForeground);
}

std::optional<Instant> nextBlinkTurn(const Blink& blink, Instant after, bool cursorShows,
                                     bool cellsBlink) {
  // The earlier of the two turns: the cursor's need not fall on the cells'.
  std::optional<Instant> next;
  if (cursorShows) next = blink.nextTurnAfter(after, true);
  if (cellsBlink) {
    const Instant cellTurn = blink.nextTurnAfter(after, false);
    next = next ? std::min(*next, cellTurn) : cellTurn;
  }
  return next;
}

}  // namespace korv::pc
