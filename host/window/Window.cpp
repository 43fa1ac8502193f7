#include "host/window/Window.h"

#include <cstdlib>

#include "host/window/SurfacePainter.h"

namespace korv::window {

namespace {

constexpr const char* kTitle = "Korvellandrix";
// The window takes at most this share of the desktop's usable width and height.
constexpr int kDesktopSharePercent = 90;

// SDL leaves the signals to the host; nothing keeps the screen saver off while the game waits.
// The window's surface is the display's own (shared memory on X11), not a texture of a 3D
// renderer, which would bring a GL driver and its threads for a picture that changes a few cells
// at a time.
void setVideoHints() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_APP_NAME, kTitle);
}

// The largest scale at which the frame fits the desktop's room.
int startScale(FrameSize frame) {
  SDL_Rect desktop{};
  if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) return 2;
  const int roomWidth = desktop.w * kDesktopSharePercent / 100;
  const int roomHeight = desktop.h * kDesktopSharePercent / 100;
  int scale = 1;
  while (FrameLayout::borderedWidthAt(frame, scale + 1) <= roomWidth &&
         FrameLayout::borderedHeightAt(frame, scale + 1) <= roomHeight) {
    ++scale;
  }
  return scale;
}

// What SDL's video would otherwise do at every start for keys the game reads by scan code: X's
// input method parses the locale's compose table (half a megabyte of text) for compositions no
// one types here; and with no session bus, libdbus, which SDL opens for input methods, would
// launch a bus for the display, a daemon that outlives the game.
void leaveInputMethodsAlone() {
  setenv("XCOMPOSEFILE", "/dev/null", 1);
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}

}  // namespace

std::unique_ptr<Window> Window::open(int columns, std::string& whyNot) {
  setVideoHints();
  leaveInputMethodsAlone();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    whyNot = std::string("korvellandrix cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  // Keys are read as the physical keys they are; no input method composes text from them.
  SDL_StopTextInput();
  const FrameSize frame = frameSizeFor(columns);
  const int scale = startScale(frame);
  SDL_Window* window =
      SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       FrameLayout::borderedWidthAt(frame, scale),
                       FrameLayout::borderedHeightAt(frame, scale), SDL_WINDOW_RESIZABLE);
  if (window == nullptr) {
    whyNot = std::string("korvellandrix cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, FrameLayout::borderedWidthAt(frame, 1),
                           FrameLayout::borderedHeightAt(frame, 1));
  return std::unique_ptr<Window>(new Window(window));
}

Window::~Window() {
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::show(WindowDisplay& display, BlinkPhase phase) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  bool whole = false;
  display.take([&](const IndexedFrame& frame, int border, const FrameChanges& changes) {
    SurfacePainter painter(surface, frame.size());
    const FrameRect everyPixel{0, 0, frame.size().width(), frame.size().height()};
    whole = changes.everything || repaintAll_;
    if (whole) {
      painter.paintBorder(border);
      painter.paintPixels(frame, everyPixel, phase, changes.cursor);
    } else {
      if (changes.border) painter.paintBorder(border);
      changes.forEachPart(frame, painted_, phase, [&](const FrameRect& part) {
        painter.paintPixels(frame, part, phase, changes.cursor);
      });
    }
    cursorBlinks_ = changes.cursor.visible;
    cellsBlink_ = frame.anyBlinks();
    toPut_ = painter.painted();
  });
  painted_ = phase;
  repaintAll_ = false;
  if (whole) {
    SDL_UpdateWindowSurface(window_);
  } else if (!toPut_.empty()) {
    SDL_UpdateWindowSurfaceRects(window_, toPut_.data(), static_cast<int>(toPut_.size()));
  }
}

void Window::toggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  repaintAll_ = true;
}

}  // namespace korv::window
