#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "console/DisplayHost.h"
#include "host/pc/Blink.h"
#include "host/pc/FrameChanges.h"
#include "host/pc/PictureFrame.h"
#include "host/web/PageWaits.h"

namespace korv::web {

// A rectangle of canvas pixels, x0..x1 and y0..y1 exclusive of the ends.
using CanvasRect = pc::FrameRect;

// The page's canvas, as the display paints it.
class Canvas {
 public:
  virtual ~Canvas() = default;
  // Puts `changed` of `pixels` (width x height, four bytes R, G, B, A a pixel, row by row) on
  // the canvas, which takes the size of `pixels`.
  virtual void show(std::span<const std::uint32_t> pixels, int width, int height,
                    CanvasRect changed) = 0;
  virtual void bell() = 0;
};

// The display of the page. present() draws the cells the damage names into the frame; the
// canvas is painted when the page next waits, once for everything presented meanwhile (the
// browser shows nothing before then), and again only when a blink phase turns for something that
// blinks. The frame sits in a border of the border colour (pc::kBorderShare of its width and
// height, as in the window), the whole 4:3 on a 4:3 display.
class CanvasDisplay : public DisplayHost, public Chore {
 public:
  // The page's cursor blinks at the pace of a browser's caret, about half a second shown and
  // half hidden (32 frames of 1/60 s, four times the PC's): each turn costs the browser a
  // composited frame, which at the PC's pace cost more than all else the waiting page does.
  static constexpr std::int64_t kCursorHalfPeriod = 4 * pc::Blink::kCursorHalfPeriod;

  // Blinks count from `start`.
  CanvasDisplay(Canvas& canvas, Instant start);

  void present(const ScreenPicture& picture) override;

  std::optional<Instant> nextDue() const override;
  void serve(Instant now) override;

  // Times the canvas was painted.
  long paints() const { return paints_; }

 private:
  int borderWidth() const { return frame_.size().width() / pc::kBorderShare; }
  int borderHeight() const { return frame_.size().height() / pc::kBorderShare; }
  int canvasWidth() const { return frame_.size().width() + 2 * borderWidth(); }
  int canvasHeight() const { return frame_.size().height() + 2 * borderHeight(); }
  void paintFrame(pc::FrameRect rect, pc::BlinkPhase phase);
  void paintBorder();

  Canvas& canvas_;
  pc::Blink blink_;
  pc::IndexedFrame frame_;
  int border_ = 0;
  // What the canvas shows (painted in shownPhase_), and what has changed since.
  pc::BlinkPhase shownPhase_;
  pc::FrameChanges changes_;
  Instant lastServe_{0};  // the blink's next turn is looked for from here
  std::vector<std::uint32_t> pixels_;
  long paints_ = 0;
};

}  // namespace korv::web
