/*
 * Passes the game's pictures to the window's thread: presents gather in one frame and one set of
 * changes under the mutex until a take shows them.
 */
#include "host/window/WindowDisplay.h"

namespace korv::window {

void WindowDisplay::present(const ScreenPicture& picture) {
  bool wake = false;
  {
    std::lock_guard held(mutex_);
    const pc::FrameDrawn drawn = pc::drawDamage(picture, frame_);
    const bool borderChanged = picture.border() != border_;
    border_ = picture.border();
    changes_.presented(drawn, pc::cursorLook(picture, frame_), borderChanged);
    // Further presents before the next take add changes but send no second wake.
    wake = changes_.any() && !woken_;
    woken_ = woken_ || wake;
  }
  // Ringing and waking happen after the lock is released, so neither holds up a take.
  for (int bell = 0; bell < picture.damage().bells && bell_ != nullptr; ++bell) bell_->ring();
  if (wake && wake_) wake_();
}

bool WindowDisplay::changesUntaken() {
  std::lock_guard held(mutex_);
  return woken_;
}

void WindowDisplay::take(
    const std::function<void(const IndexedFrame&, int border, const FrameChanges&)>& show) {
  std::lock_guard held(mutex_);
  show(frame_, border_, changes_);
  changes_.shown();
  woken_ = false;
}

}  // namespace korv::window
