#include "host/window/WindowDisplay.h"

#include "host/pc/Glyphs.h"

namespace korv::window {

namespace {

std::span<const std::uint8_t> glyphRows(FrameSize size, std::uint8_t code) {
  if (size.cellHeight == 16) return pc::glyph8x16(code).rows;
  return pc::glyph8x8(code).rows;
}

}  // namespace

bool FrameChanges::any() const {
  return everything || !pixels.empty() || border || cursor != cursorBefore;
}

void WindowDisplay::present(const ScreenPicture& picture) {
  bool wake = false;
  {
    std::lock_guard held(mutex_);
    drawDamage(picture);
    if (picture.border() != border_) {
      border_ = picture.border();
      changes_.border = true;
    }
    cursor_ = cursorOf(picture);
    changes_.cursor = cursor_;
    wake = changes_.any() && !woken_;
    woken_ = woken_ || wake;
  }
  for (int bell = 0; bell < picture.damage().bells && bell_ != nullptr; ++bell) bell_->ring();
  if (wake && wake_) wake_();
}

void WindowDisplay::drawDamage(const ScreenPicture& picture) {
  const Damage& damage = picture.damage();
  const bool newFrame = damage.everything || picture.width() != frame_.size().columns;
  if (newFrame) {
    frame_.selectMode(picture.width());
    changes_.everything = true;
  }
  for (int row = 1; row <= kScreenRows; ++row) {
    const bool wholeRow = newFrame || (damage.scrolls > 0 && row <= kWindowRows);
    const Damage::Span span = wholeRow ? Damage::Span{1, picture.width()} : damage.row(row);
    for (int col = span.first; col <= span.last && col <= picture.width(); ++col) {
      drawCell(picture, row, col);
    }
  }
}

void WindowDisplay::drawCell(const ScreenPicture& picture, int row, int col) {
  const Cell& cell = picture.cell(row, col);
  frame_.drawCell(row, col, cell, glyphRows(frame_.size(), cell.code));
  changes_.pixels.add(frame_.cellRect(row, col));
}

// The underline is the cell's lowest scan line, the half block its lower half.
CursorLook WindowDisplay::cursorOf(const ScreenPicture& picture) const {
  const ShownCursor& shown = picture.cursor();
  if (!shown.visible) return {};
  FrameRect lines = frame_.cellRect(shown.row, shown.col);
  const int height = lines.y1 - lines.y0;
  lines.y0 = lines.y1 - (shown.shape == CursorShape::HalfBlock ? height / 2 : 1);
  return {true, lines, picture.cell(shown.row, shown.col).fg & 0x0F};
}

void WindowDisplay::take(
    const std::function<void(const IndexedFrame&, int border, const FrameChanges&)>& show) {
  std::lock_guard held(mutex_);
  show(frame_, border_, changes_);
  changes_ = FrameChanges{};
  changes_.everything = false;
  changes_.cursor = cursor_;
  changes_.cursorBefore = cursor_;
  woken_ = false;
}

}  // namespace korv::window
