#include <chrono>

#include "console/ConsoleError.h"
#include "console/EditLine.h"
#include "console/EditLineView.h"
#include "console/Keyboard.h"

namespace korv {

namespace {

constexpr std::string_view kBreak = "*Break*";
constexpr std::string_view kHitAnyKey = "Hit any key to return to system";
// Long enough for a key still held down to be let go, so that it does not answer the question.
constexpr std::chrono::milliseconds kPauseBeforeLastKey{500};

}  // namespace

void Keyboard::endProgram() {
  throw ProgramEnd{0};
}

void Keyboard::breakStop(EditLine& line, EditLineView& view) {
  line.moveToEnd();
  view.placeCursor(line.cursor(), line.text().size());
  discardKeys();
  write(kBreak);
  hitAnyKeyToReturn(true);
  throw ProgramEnd{0};
}

void Keyboard::hitAnyKeyToReturn(bool pauseFirst) {
  screen_.newline();
  write(kHitAnyKey);
  screen_.present();
  if (pauseFirst) keys_.sleepUntil(keys_.now() + kPauseBeforeLastKey);
  discardKeys();
  awaitKey();
  screen_.newline();
  screen_.present();
}

}  // namespace korv
