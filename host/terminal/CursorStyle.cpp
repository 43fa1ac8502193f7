#include "host/terminal/CursorStyle.h"

namespace korv::terminal {

namespace {

// rxvt-unicode tells its type (85) but not its cursor style, and reads style 0 as a blinking
// block. Its cursor is a steady block unless its resources ask for blinking or an underline,
// which it cannot tell either.
constexpr int kRxvtUnicode = 85;
constexpr int kRxvtUnicodeStyle = 2;

constexpr int kTerminalsDefault = 0;

}  // namespace

int cursorStyleToRestore(int reportedStyle, int terminalType) {
  if (reportedStyle != kNotAnswered) return reportedStyle;
  if (terminalType == kRxvtUnicode) return kRxvtUnicodeStyle;
  return kTerminalsDefault;
}

}  // namespace korv::terminal
