/*
 * Paints the game's picture into a pixel buffer and hands it to the canvas, in two steps.
 * present() only updates the indexed frame and notes in changes_ what differs. serve() later turns
 * those notes into pixels, so several presents can share one paint. nextDue() says when serve()
 * has work: at once for changes, otherwise at the next blink turn.
 */
#include "host/web/CanvasDisplay.h"

#include "host/pc/Palette.h"
#include "host/pc/ShownColour.h"

namespace korv::web {

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000;

// A palette colour as the canvas's bytes R, G, B, A, read as one little-endian word.
std::uint32_t canvasColour(int colour) {
  // Red 0x11, green 0x22 and blue 0x33 give 0xFF332211, which lies in memory as 11 22 33 FF.
  const pc::Rgb rgb = pc::kPalette[static_cast<std::size_t>(colour)];
  return kOpaque | static_cast<std::uint32_t>(rgb.b) << 16 |
         static_cast<std::uint32_t>(rgb.g) << 8 | rgb.r;
}

}  // namespace

CanvasDisplay::CanvasDisplay(Canvas& canvas, Instant start)
    : canvas_(canvas), blink_(start, kCursorHalfPeriod) {}

void CanvasDisplay::present(const ScreenPicture& picture) {
  const pc::FrameDrawn drawn = pc::drawDamage(picture, frame_);
  const bool borderChanged = picture.border() != border_;
  border_ = picture.border();
  changes_.presented(drawn, pc::cursorLook(picture, frame_), borderChanged);
  for (int bell = 0; bell < picture.damage().bells; ++bell) canvas_.bell();
}

std::optional<Instant> CanvasDisplay::nextDue() const {
  // The earliest Instant there is, so waiting changes are due whatever the clock says.
  if (changes_.any()) return Instant::min();
  return pc::nextBlinkTurn(blink_, lastServe_, changes_.cursor.visible, frame_.anyBlinks());
}

// The canvas takes one rectangle: it is painted over everything that changed.
void CanvasDisplay::serve(Instant now) {
  const pc::BlinkPhase phase = blink_.phaseAt(now);
  // Moves on even when nothing is painted; otherwise nextDue() would keep looking from before a
  // turn already dealt with.
  lastServe_ = now;
  if (!changes_.any() &&
      !pc::blinkTurned(shownPhase_, phase, changes_.cursor.visible, frame_.anyBlinks())) {
    return;
  }

  const int width = canvasWidth();
  const int height = canvasHeight();
  pixels_.resize(static_cast<std::size_t>(width * height));
  pc::FrameRect changed;
  CanvasRect painted{};
  if (changes_.everything || changes_.border) {
    // This fills the whole buffer, frame area included, so the whole frame has to be painted again
    // over it.
    paintBorder();
    changed = {0, 0, frame_.size().width(), frame_.size().height()};
    painted = {0, 0, width, height};
  } else {
    changes_.forEachPart(frame_, shownPhase_, phase,
                         [&changed](const pc::FrameRect& part) { changed.add(part); });
    // Frame coordinates become canvas coordinates: with a border 20 wide, frame column 5 is canvas
    // column 25.
    painted = {changed.x0 + borderWidth(), changed.y0 + borderHeight(), changed.x1 + borderWidth(),
               changed.y1 + borderHeight()};
  }
  paintFrame(changed, phase);
  canvas_.show(pixels_, width, height, painted);
  ++paints_;

  // Set only after the paint, because forEachPart() compares the phase still on the canvas with
  // the new one.
  shownPhase_ = phase;
  changes_.shown();
}

void CanvasDisplay::paintFrame(pc::FrameRect rect, pc::BlinkPhase phase) {
  const auto width = static_cast<std::size_t>(canvasWidth());
  for (int y = rect.y0; y < rect.y1; ++y) {
    std::uint32_t* out = &pixels_[static_cast<std::size_t>(y + borderHeight()) * width];
    for (int x = rect.x0; x < rect.x1; ++x) {
      const int colour = pc::shownColour(frame_, x, y, phase, changes_.cursor);
      out[static_cast<std::size_t>(x + borderWidth())] = canvasColour(colour);
    }
  }
}

void CanvasDisplay::paintBorder() {
  const std::uint32_t colour = canvasColour(border_);
  for (std::uint32_t& pixel : pixels_) pixel = colour;
}

}  // namespace korv::web
