#include "tools/xscreen/XWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <algorithm>
#include <cmath>

namespace korv::xscreen {

namespace {

using Clock = std::chrono::steady_clock;

// X errors (a window that went away while it was looked at) are answers, not reasons to exit.
int ignoreError(Display*, XErrorEvent*) {
  return 0;
}

bool titled(Display* display, Window window, const std::string& title) {
  XTextProperty name{};
  if (XGetWMName(display, window, &name) == 0 || name.value == nullptr) return false;
  const bool same = std::string(reinterpret_cast<const char*>(name.value), name.nitems) == title;
  XFree(name.value);
  return same;
}

bool mapped(Display* display, Window window) {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(display, window, &attributes) != 0 &&
         attributes.map_state == IsViewable;
}

// A viewable window titled `title` among the root's children and theirs (a window manager puts
// the game's window inside a frame of its own).
Window findTitled(Display* display, Window parent, const std::string& title, int depth) {
  Window root = 0;
  Window up = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, parent, &root, &up, &children, &count) == 0) return 0;
  Window found = 0;
  for (unsigned int i = 0; i < count && found == 0; ++i) {
    if (titled(display, children[i], title) && mapped(display, children[i])) {
      found = children[i];
    } else if (depth > 0) {
      found = findTitled(display, children[i], title, depth - 1);
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

// Asks the server to tell of every change that can bring a titled, viewable window: windows made
// or mapped under `window` (and, to `depth`, under its children), and its own title set.
void watch(Display* display, Window window, int depth) {
  XSelectInput(display, window, SubstructureNotifyMask | StructureNotifyMask | PropertyChangeMask);
  Window root = 0;
  Window up = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (depth == 0 || XQueryTree(display, window, &root, &up, &children, &count) == 0) return;
  for (unsigned int i = 0; i < count; ++i) watch(display, children[i], depth - 1);
  if (children != nullptr) XFree(children);
}

// A window manager reparents a new window into a frame it makes at once: a change inside a frame
// can come before the frame is watched and go unheard, so the finder looks again this often too.
constexpr std::chrono::milliseconds kLookAgain{50};

// Blocks until the server tells of a change, kLookAgain has passed, or `deadline` passes; takes
// in what it told, watching each window made meanwhile too. False at the deadline.
bool changeBefore(Display* display, Clock::time_point deadline) {
  if (XPending(display) == 0) {
    const std::chrono::duration<double, std::milli> left = deadline - Clock::now();
    if (left.count() <= 0) return false;
    const double wait = std::min(left.count(), static_cast<double>(kLookAgain.count()));
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    if (::poll(&connection, 1, static_cast<int>(std::ceil(wait))) < 0) return false;
  }
  while (XPending(display) > 0) {
    XEvent event{};
    XNextEvent(display, &event);
    if (event.type == CreateNotify) watch(display, event.xcreatewindow.window, 1);
  }
  return true;
}

// A colour channel of a pixel under its mask, as 8 bits.
std::uint8_t channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  const unsigned long value = (pixel & mask) >> shift;
  const unsigned long top = mask >> shift;
  return static_cast<std::uint8_t>(value * 255 / top);
}

}  // namespace

std::unique_ptr<XWindow> XWindow::find(const std::string& displayName, const std::string& title,
                                       std::chrono::milliseconds timeout) {
  Display* display = XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str());
  if (display == nullptr) return nullptr;
  XSetErrorHandler(ignoreError);
  const auto deadline = Clock::now() + timeout;
  const Window root = DefaultRootWindow(display);
  // Watched before the first look, so that no change between a look and the wait goes unheard.
  watch(display, root, 2);
  do {
    const Window window = findTitled(display, root, title, 2);
    if (window != 0) {
      XSelectInput(display, root, NoEventMask);
      return std::unique_ptr<XWindow>(new XWindow(display, window));
    }
  } while (changeBefore(display, deadline));
  XCloseDisplay(display);
  return nullptr;
}

XWindow::~XWindow() {
  XCloseDisplay(display_);
}

bool XWindow::size(int& width, int& height) const {
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display_, window_, &attributes) == 0) return false;
  width = attributes.width;
  height = attributes.height;
  return true;
}

Pixels XWindow::grab(int x, int y, int width, int height) const {
  Pixels pixels{x, y, width, height, {}};
  XImage* image = XGetImage(display_, window_, x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (image == nullptr) return pixels;
  pixels.rgb.reserve(static_cast<std::size_t>(width * height));
  for (int py = 0; py < height; ++py) {
    for (int px = 0; px < width; ++px) {
      const unsigned long value = XGetPixel(image, px, py);
      pixels.rgb.push_back({channel(value, image->red_mask), channel(value, image->green_mask),
                            channel(value, image->blue_mask)});
    }
  }
  XDestroyImage(image);
  return pixels;
}

std::vector<ReadCell> XWindow::cells(int row, int col, int rows, int cols) const {
  int width = 0;
  int height = 0;
  if (!size(width, height)) return {};
  const CellReader reader(width, height);
  const CellReader::Rect rect = reader.cellsRect(row, col, rows, cols);
  const Pixels pixels = grab(rect.x, rect.y, rect.width, rect.height);
  if (pixels.rgb.empty()) return {};
  std::vector<ReadCell> read;
  for (int r = row; r < row + rows; ++r) {
    for (int c = col; c < col + cols; ++c) {
      read.push_back(reader.read(r, c, [&pixels](int x, int y) { return pixels.at(x, y); }));
    }
  }
  return read;
}

std::optional<int> XWindow::borderColour() const {
  int width = 0;
  int height = 0;
  if (!size(width, height)) return std::nullopt;
  const Pixels corner = grab(0, 0, 1, 1);
  if (corner.rgb.empty()) return std::nullopt;
  return CellReader(width, height).borderColour([&corner](int, int) { return corner.rgb[0]; });
}

void XWindow::close() const {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window_;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window_, False, NoEventMask, &event);
  XFlush(display_);
}

}  // namespace korv::xscreen
