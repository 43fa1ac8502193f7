#pragma once

#include "console/ScreenPicture.h"

namespace korv {

// What the display looks like when the program starts.
struct DisplayStart {
  int width = 80;  // 40 or 80
  int cursorRow = 1;
  int cursorCol = 1;
};

// A display shows the screen's picture. present() ends each console operation, on the game's
// thread: everything the picture's damage names must be visible when it returns. A display reads
// the cells from the picture, which stays valid for the whole run, and needs no copy of them to
// draw; the terminal's renderer alone keeps what the terminal shows, on purpose, because the bytes
// it sends depend on that as they do on the terminal's cursor and colours.
class DisplayHost {
 public:
  virtual ~DisplayHost() = default;
  virtual void present(const ScreenPicture& picture) = 0;
  // The program has ended and the picture is the display restored as it was at the start. A host
  // that gives its display back to the player (the terminal, to its shell) draws none of it;
  // others present it like any picture.
  virtual void presentAtEnd(const ScreenPicture& picture) { present(picture); }
};

}  // namespace korv
