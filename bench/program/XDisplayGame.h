#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "bench/program/PtyGame.h"
#include "tools/xscreen/XWindow.h"

namespace korv::bench {

// A private X display: Xvfb on the first free display number, which becomes this process's
// DISPLAY, so that the game and xdotool started from here use it.
class XvfbServer {
 public:
  XvfbServer();
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  pid_t pid() const { return pid_; }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// The built game in its window on the display, started as a desktop starts it: `--window`, no
// terminal. Keys go to it through xdotool; its window is read back through korv_xscreen's reader.
class WindowGame {
 public:
  // `environment` is added to this process's.
  explicit WindowGame(const std::string& program, const PtyGame::Environment& environment = {});
  ~WindowGame();
  WindowGame(const WindowGame&) = delete;
  WindowGame& operator=(const WindowGame&) = delete;

  pid_t pid() const { return pid_; }
  Clock::time_point started() const { return started_; }

  // Waits for the window to show; false if it did not show in time.
  bool waitForWindow(Clock::duration timeout);
  // Gives the window the keyboard.
  void focus() const;
  const xscreen::XWindow& window() const { return *window_; }

  void type(std::string_view text) const;
  void key(std::string_view name) const;

  // Whether the ASCII `text` stands on row `row` from column `col`, every cell exactly a glyph.
  bool shows(int row, int col, std::string_view text) const;
  // The character code of a cell, or -1 where its pixels are no glyph.
  int codeAt(int row, int col) const;

  // Looks at `done` every millisecond until it holds or `timeout` has passed.
  static bool waitUntil(const std::function<bool()>& done, Clock::duration timeout);
  // The exit status, or 128 + the signal that ended it.
  int waitForExit(Clock::duration timeout);

 private:
  pid_t pid_ = -1;
  Clock::time_point started_;
  std::unique_ptr<xscreen::XWindow> window_;
  bool reaped_ = false;
};

}  // namespace korv::bench
