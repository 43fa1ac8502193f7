#pragma once

#include <SDL.h>

#include <functional>

namespace korv::window {

// What the window needs of an X11 desktop that SDL2 does not give: whether a window manager puts
// windows in full screen, word of the window destroyed from outside, and ends instead of Xlib's
// error reports and exit when the window or the connection to the display goes. Elsewhere (Wayland,
// SDL's dummy video) each of these leaves everything to SDL.
struct X11Ends {
  std::function<void()> windowGone;   // the window was destroyed from outside
  std::function<void()> displayLost;  // the connection is gone; must not return
};

// Takes Xlib's reports of errors and of a lost connection for `window`'s display from here on;
// the window's own X events come as SDL_SYSWMEVENT for windowDestroyed to look at. Call once,
// on the window's thread, once the window exists.
void watchX11Window(SDL_Window* window, X11Ends ends);

// Whether `event` (an SDL_SYSWMEVENT) tells that `window` was destroyed.
bool windowDestroyed(const SDL_Event& event, SDL_Window* window);

// Whether asking for full screen puts `window` in full screen: false on an X11 display where no
// window manager that does so runs (none at all, or one without _NET_WM_STATE_FULLSCREEN).
bool desktopTakesFullScreen(SDL_Window* window);

}  // namespace korv::window
