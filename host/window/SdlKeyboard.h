#pragma once

#include <SDL.h>

#include <optional>

#include "console/Key.h"
#include "host/pc/PhysicalKeyboard.h"

namespace korv::window {

// The window's keyboard: SDL's key events, by scan code (the physical key, whatever the system's
// layout and its own Caps Lock), to the PC's key presses. Every key going down counts, key repeat
// included; Alt+Enter, which has no PC code, asks for full screen instead.
class SdlKeyboard {
 public:
  struct Outcome {
    std::optional<KeyPress> press;
    bool toggleFullScreen = false;
  };

  Outcome handle(const SDL_KeyboardEvent& event);
  // A click on the picture: the pointer's key (the space bar) pressed and let go, no modifier held.
  std::optional<KeyPress> pointerPressed();
  // The window lost the keyboard: keys held now will come up unseen.
  void focusLost() { keyboard_.forgetHeldKeys(); }

 private:
  pc::PhysicalKeyboard keyboard_;
};

}  // namespace korv::window
