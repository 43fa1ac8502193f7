#include "host/window/X11Desktop.h"

#include <SDL_syswm.h>

#include <atomic>
#include <optional>
#include <utility>

namespace korv::window {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)

// Xlib's handlers are the process's: one window's ends at a time.
struct Watched {
  ::Window window = 0;
  X11Ends ends;
  std::atomic<bool> gone{false};  // found on whichever thread's request failed first
};
Watched watched;

// An error about the window (any request on it once it was destroyed from outside) ends the game
// as its destruction does; others are answers SDL's requests did not look for, and are dropped
// rather than printed: nothing the player can act on.
int onError(Display*, XErrorEvent* error) {
  if (error->resourceid == watched.window && !watched.gone.exchange(true)) {
    if (watched.ends.windowGone) watched.ends.windowGone();
  }
  return 0;
}

// Xlib ends the process once this returns: displayLost does not return.
int onConnectionLost(Display*) {
  if (watched.ends.displayLost) watched.ends.displayLost();
  return 0;
}

std::optional<SDL_SysWMinfo> x11Info(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return std::nullopt;
  }
  return info;
}

// The window a WINDOW property of `window` names, or 0.
::Window windowProperty(Display* display, ::Window window, Atom property) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  ::Window named = 0;
  if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format, &count,
                         &after, &data) == Success &&
      type == XA_WINDOW && format == 32 && count == 1) {
    named = *reinterpret_cast<::Window*>(data);
  }
  if (data != nullptr) XFree(data);
  return named;
}

bool rootListsAtom(Display* display, Atom list, Atom wanted) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(display, DefaultRootWindow(display), list, 0, 4096, False, XA_ATOM, &type,
                         &format, &count, &after, &data) == Success &&
      type == XA_ATOM && format == 32) {
    const Atom* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == wanted;
  }
  if (data != nullptr) XFree(data);
  return found;
}

#endif

}  // namespace

void watchX11Window([[maybe_unused]] SDL_Window* window, [[maybe_unused]] X11Ends ends) {
#if defined(SDL_VIDEO_DRIVER_X11)
  const auto info = x11Info(window);
  if (!info) return;
  watched.window = info->info.x11.window;
  watched.ends = std::move(ends);
  watched.gone.store(false);
  XSetErrorHandler(onError);
  XSetIOErrorHandler(onConnectionLost);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
#endif
}

bool windowDestroyed([[maybe_unused]] const SDL_Event& event, [[maybe_unused]] SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
      event.syswm.msg->subsystem != SDL_SYSWM_X11) {
    return false;
  }
  const XEvent& x = event.syswm.msg->msg.x11.event;
  const auto info = x11Info(window);
  return x.type == DestroyNotify && info && x.xdestroywindow.window == info->info.x11.window;
#else
  return false;
#endif
}

bool desktopTakesFullScreen([[maybe_unused]] SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  const auto info = x11Info(window);
  if (!info) return true;
  Display* display = info->info.x11.display;
  // A window manager names its own window on the root and on that window alike (EWMH); a name
  // left on the root by one that has gone names no window that names itself.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  const ::Window manager = windowProperty(display, DefaultRootWindow(display), check);
  if (manager == 0 || windowProperty(display, manager, check) != manager) return false;
  return rootListsAtom(display, XInternAtom(display, "_NET_SUPPORTED", False),
                       XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
#else
  return true;
#endif
}

}  // namespace korv::window
