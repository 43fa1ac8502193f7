#include "host/window/WindowDisplay.h"

namespace korv::window {

bool FrameChanges::any() const {
  return everything || !pixels.empty() || border || cursor != cursorBefore;
}

void WindowDisplay::present(const ScreenPicture& picture) {
  bool wake = false;
  {
    std::lock_guard held(mutex_);
    const pc::FrameDrawn drawn = pc::drawDamage(picture, frame_);
    changes_.everything = changes_.everything || drawn.everything;
    changes_.pixels.add(drawn.pixels);
    if (picture.border() != border_) {
      border_ = picture.border();
      changes_.border = true;
    }
    cursor_ = pc::cursorLook(picture, frame_);
    changes_.cursor = cursor_;
    wake = changes_.any() && !woken_;
    woken_ = woken_ || wake;
  }
  for (int bell = 0; bell < picture.damage().bells && bell_ != nullptr; ++bell) bell_->ring();
  if (wake && wake_) wake_();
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
