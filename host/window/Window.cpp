#include "host/window/Window.h"

#include <algorithm>
#include <cstdlib>

#include "host/sdl/SdlSubsystems.h"
#include "host/window/SurfacePainter.h"
#include "host/window/X11Desktop.h"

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
  // Only the desktop's displays the environment names: where none answers, SDL would go on to the
  // console's own screen (KMS/DRM) and take it from whoever has it. SDL_VIDEODRIVER, when set,
  // still decides.
  const bool x11 = environment("DISPLAY") != nullptr;
  const bool wayland = environment("WAYLAND_DISPLAY") != nullptr;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 && wayland ? "x11,wayland" : wayland ? "wayland" : "x11");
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

std::string asSeen(const char* name) {
  const char* value = environment(name);
  return std::string(name) + (value ? std::string("=") + value : " unset");
}

// The hints are SDL's list, which the speaker's keeper changes too: they are set under the lock
// that the start takes.
bool startVideo(std::string& whyNot) {
  sdl::SdlSubsystems subsystems;
  setVideoHints();
  leaveInputMethodsAlone();
  if (subsystems.start(SDL_INIT_VIDEO)) return true;
  whyNot = noDisplayFound(SDL_GetError());
  return false;
}

}  // namespace

const char* environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

std::string noDisplayFound(const std::string& why) {
  return "korvellandrix found no display to open its window on (" + asSeen("DISPLAY") + ", " +
         asSeen("WAYLAND_DISPLAY") + ")" + (why.empty() ? "" : ": " + why);
}

std::unique_ptr<Window> Window::open(int columns, std::string& whyNot) {
  if (!startVideo(whyNot)) return nullptr;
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
    sdl::SdlSubsystems().quit(SDL_INIT_VIDEO);
    return nullptr;
  }
  // Down to the picture at scale 1 without a border.
  SDL_SetWindowMinimumSize(window, FrameLayout::widthAt(frame, 1), FrameLayout::heightAt(frame, 1));
  return std::unique_ptr<Window>(new Window(window));
}

Window::~Window() {
  SDL_DestroyWindow(window_);
  sdl::SdlSubsystems().quit(SDL_INIT_VIDEO);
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
  repaintAll_ = true;
  if (beforeCovering_) {
    SDL_SetWindowSize(window_, beforeCovering_->w, beforeCovering_->h);
    SDL_SetWindowPosition(window_, beforeCovering_->x, beforeCovering_->y);
    beforeCovering_.reset();
    return;
  }
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    SDL_SetWindowFullscreen(window_, 0);
    return;
  }
  // SDL takes a refused request for granted and lays the window out for a size it never gets.
  if (desktopTakesFullScreen(window_)) {
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_Rect desktop{};
  if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &desktop) != 0) return;
  SDL_Rect now{};
  SDL_GetWindowPosition(window_, &now.x, &now.y);
  SDL_GetWindowSize(window_, &now.w, &now.h);
  beforeCovering_ = now;
  SDL_SetWindowPosition(window_, desktop.x, desktop.y);
  SDL_SetWindowSize(window_, desktop.w, desktop.h);
}

}  // namespace korv::window
