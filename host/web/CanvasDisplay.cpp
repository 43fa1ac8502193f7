#include "host/web/CanvasDisplay.h"

#include "host/pc/Palette.h"

namespace korv::web {

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000;

// A palette colour as the canvas's bytes R, G, B, A, read as one little-endian word.
std::uint32_t canvasColour(int colour) {
  const pc::Rgb rgb = pc::kPalette[static_cast<std::size_t>(colour)];
  return kOpaque | static_cast<std::uint32_t>(rgb.b) << 16 |
         static_cast<std::uint32_t>(rgb.g) << 8 | rgb.r;
}

bool inside(const pc::FrameRect& rect, int x, int y) {
  return x >= rect.x0 && x < rect.x1 && y >= rect.y0 && y < rect.y1;
}

}  // namespace

CanvasDisplay::CanvasDisplay(Canvas& canvas, Instant start) : canvas_(canvas), blink_(start) {}

void CanvasDisplay::present(const ScreenPicture& picture) {
  const pc::FrameDrawn drawn = pc::drawDamage(picture, frame_);
  everything_ = everything_ || drawn.everything;
  changed_.add(drawn.pixels);
  cursor_ = pc::cursorLook(picture, frame_);
  if (picture.border() != border_) {
    border_ = picture.border();
    borderChanged_ = true;
  }
  for (int bell = 0; bell < picture.damage().bells; ++bell) canvas_.bell();
}

bool CanvasDisplay::changesWaiting() const {
  return everything_ || borderChanged_ || !changed_.empty() || cursor_ != shownCursor_;
}

std::optional<Instant> CanvasDisplay::nextDue() const {
  if (changesWaiting()) return Instant::min();
  if (cursor_.visible || frame_.anyBlinks())
    return blink_.nextTurnAfter(lastServe_, cursor_.visible);
  return std::nullopt;
}

void CanvasDisplay::serve(Instant now) {
  const pc::BlinkPhase phase = blink_.phaseAt(now);
  addBlinkTurn(phase);
  if (cursor_ != shownCursor_) {
    changed_.add(shownCursor_.lines);
    changed_.add(cursor_.lines);
  }
  lastServe_ = now;
  if (!changesWaiting()) return;

  const int width = canvasWidth();
  const int height = canvasHeight();
  pixels_.resize(static_cast<std::size_t>(width * height));
  CanvasRect painted{};
  if (everything_ || borderChanged_) {
    paintBorder();
    changed_ = {0, 0, frame_.size().width(), frame_.size().height()};
    painted = {0, 0, width, height};
  } else {
    painted = {changed_.x0 + borderWidth(), changed_.y0 + borderHeight(),
               changed_.x1 + borderWidth(), changed_.y1 + borderHeight()};
  }
  paintFrame(changed_, phase);
  canvas_.show(pixels_, width, height, painted);
  ++paints_;

  shownPhase_ = phase;
  shownCursor_ = cursor_;
  everything_ = false;
  borderChanged_ = false;
  changed_ = {};
}

// The rows that blink change with the cells' phase, the cursor's lines with its own.
void CanvasDisplay::addBlinkTurn(pc::BlinkPhase phase) {
  if (phase.cellsShowForeground != shownPhase_.cellsShowForeground && frame_.anyBlinks()) {
    for (int y = 0; y < frame_.size().height(); ++y) {
      if (frame_.rowBlinks(y)) changed_.add({0, y, frame_.size().width(), y + 1});
    }
  }
  if (phase.cursorShown != shownPhase_.cursorShown && cursor_.visible) changed_.add(cursor_.lines);
}

void CanvasDisplay::paintFrame(pc::FrameRect rect, pc::BlinkPhase phase) {
  const bool cursorShown = cursor_.visible && phase.cursorShown;
  const auto width = static_cast<std::size_t>(canvasWidth());
  for (int y = rect.y0; y < rect.y1; ++y) {
    std::uint32_t* out = &pixels_[static_cast<std::size_t>(y + borderHeight()) * width];
    for (int x = rect.x0; x < rect.x1; ++x) {
      const int colour =
          cursorShown && inside(cursor_.lines, x, y)
              ? cursor_.colour
              : pc::IndexedFrame::colourShown(frame_.pixel(x, y), phase.cellsShowForeground);
      out[static_cast<std::size_t>(x + borderWidth())] = canvasColour(colour);
    }
  }
}

void CanvasDisplay::paintBorder() {
  const std::uint32_t colour = canvasColour(border_);
  for (std::uint32_t& pixel : pixels_) pixel = colour;
}

}  // namespace korv::web
