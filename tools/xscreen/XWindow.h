#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/pc/Palette.h"
#include "tools/xscreen/CellReader.h"

struct _XDisplay;

namespace korv::xscreen {

// A rectangle of a window's pixels, read from the X server.
struct Pixels {
  int x = 0, y = 0, width = 0, height = 0;
  std::vector<pc::Rgb> rgb;
  pc::Rgb at(int px, int py) const {
    return rgb[static_cast<std::size_t>((py - y) * width + (px - x))];
  }
};

// The game's window on an X display, found by its title, read back as pixels and as the cells of
// the game's picture, and closed as a window manager closes a window (WM_DELETE_WINDOW).
class XWindow {
 public:
  // Connects to `display` (the DISPLAY variable's when empty) and waits up to `timeout` for a
  // mapped top-level window titled `title`. Nothing when there is none.
  static std::unique_ptr<XWindow> find(const std::string& display, const std::string& title,
                                       std::chrono::milliseconds timeout);
  ~XWindow();
  XWindow(const XWindow&) = delete;
  XWindow& operator=(const XWindow&) = delete;

  unsigned long id() const { return window_; }
  // The window's size now; false when the window is gone.
  bool size(int& width, int& height) const;
  Pixels grab(int x, int y, int width, int height) const;

  // The cells rows `row`..`row + rows - 1`, columns `col`..`col + cols - 1`, row by row.
  std::vector<ReadCell> cells(int row, int col, int rows, int cols) const;
  std::optional<int> borderColour() const;

  // Asks the window to close, as a window manager's close button does.
  void close() const;

 private:
  XWindow(_XDisplay* display, unsigned long window) : display_(display), window_(window) {}

  _XDisplay* display_;
  unsigned long window_;
};

}  // namespace korv::xscreen
