#pragma once

#include <functional>
#include <mutex>

#include "console/DisplayHost.h"
#include "host/audio/Bell.h"
#include "host/pc/Blink.h"
#include "host/pc/FrameChanges.h"
#include "host/pc/PictureFrame.h"

namespace korv::window {

// The window draws through the frame, blink and cursor that every host showing pixels shares.
using pc::Blink;
using pc::BlinkPhase;
using pc::CursorLook;
using pc::FrameChanges;
using pc::FrameRect;
using pc::IndexedFrame;

// The window's display. present(), on the game's thread, draws the cells the picture's damage
// names into the frame, notes the cursor and the border, rings the bell and wakes the window's
// thread, which takes the changes and shows them. The frame is shared under a lock; the cells are
// read from the picture alone.
class WindowDisplay : public DisplayHost {
 public:
  using Wake = std::function<void()>;

  explicit WindowDisplay(int columns) : frame_(columns) {}

  // The window's thread is woken through `wake` when a present brings changes it has not taken
  // yet; set before the game starts.
  void setWake(Wake wake) { wake_ = std::move(wake); }
  void setBell(Bell* bell) { bell_ = bell; }

  void present(const ScreenPicture& picture) override;

  // --- the window's thread ---
  // Whether a present has brought changes that no take has taken since (whether or not its wake
  // went through).
  bool changesUntaken();
  // Calls `show` with the frame, its border and what changed since the last take, while the game's
  // thread cannot change them.
  void take(const std::function<void(const IndexedFrame&, int border, const FrameChanges&)>& show);

 private:
  std::mutex mutex_;
  IndexedFrame frame_;
  int border_ = 0;
  FrameChanges changes_;  // since the last take
  bool woken_ = false;    // the window's thread was woken and has not taken the changes yet
  Wake wake_;
  Bell* bell_ = nullptr;
};

}  // namespace korv::window
