#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "host/window/WindowDisplay.h"

namespace korv::window {

// A variable of the environment, or nothing where it is unset or empty.
const char* environment(const char* name);
// That no display was found, with the variables that name one as they were seen, and why SDL
// found none there if it said.
std::string noDisplayFound(const std::string& why = {});

// The SDL window that shows the frame: SDL's video, started on the thread that will read the
// window's events, and one window whose surface the frame is painted into. Painting happens only
// in show(), when the display has changes or a blink phase has turned.
class Window {
 public:
  // Starts SDL's video and opens the window, sized for the frame of `columns` at the largest
  // scale the desktop has room for. SDL installs no signal handlers. Nothing when no window
  // opens: `whyNot` says why.
  static std::unique_ptr<Window> open(int columns, std::string& whyNot);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Takes the display's changes and paints them, with whatever the blink phase `phase` changes
  // since the last show, then puts what was painted on the screen.
  void show(WindowDisplay& display, BlinkPhase phase);
  // The window's surface is new (a resize, full screen): the next show paints everything.
  void repaintAll() { repaintAll_ = true; }
  // Full screen as the desktop gives it, or, where it gives none (an X display without a window
  // manager that does), the window itself moved and sized to cover the desktop; and back.
  void toggleFullScreen();
  void hide() { SDL_HideWindow(window_); }

  // Whether what is shown changes with a blink: the cursor shows, or cells blink.
  bool cursorBlinks() const { return cursorBlinks_; }
  bool cellsBlink() const { return cellsBlink_; }
  BlinkPhase paintedPhase() const { return painted_; }

  SDL_Window* sdl() const { return window_; }

 private:
  explicit Window(SDL_Window* window) : window_(window) {}

  SDL_Window* window_;
  BlinkPhase painted_;
  bool repaintAll_ = true;
  bool cursorBlinks_ = false;
  bool cellsBlink_ = false;
  std::vector<SDL_Rect> toPut_;
  // Where the window stood before it covered the desktop by itself; nothing while it does not.
  std::optional<SDL_Rect> beforeCovering_;
};

}  // namespace korv::window
