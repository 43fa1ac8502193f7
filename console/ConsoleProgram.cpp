/*
 * Turns the way a program ends into an exit status: the one a ProgramEnd carries, or 0 after a
 * plain return or a finished error report.
 */
#include "console/Console.h"
#include "console/ConsoleError.h"

namespace korv {

namespace {

// The module name the fatal report names, 8 characters padded with blanks.
constexpr const char* kModuleName = "KORVELLA";

}  // namespace

void reportFatalError(Console& console, const ConsoleError& error) {
  TextScreen& screen = console.screen;
  // With the cursor at column 5, say, the report starts on a fresh row.
  if (screen.cursor().col != 1) screen.newline();
  const Text line =
      Text(error.what()) + " in module " + kModuleName + " at address " + error.location();
  for (unsigned char c : line) screen.putChar(c);
  screen.present();
  console.keyboard.hitAnyKeyToReturn(false);
}

int runOnConsole(Console& console, const std::function<void()>& program) {
  int status = 0;
  try {
    // Nested, because a handler beside this one would miss a ProgramEnd thrown during the report.
    try {
      program();
    } catch (const ConsoleError& error) {
      reportFatalError(console, error);
    }
  } catch (const ProgramEnd& end) {
    status = end.status;
  }
  console.tones.silence();
  console.screen.restoreAtEnd();
  return status;
}

}  // namespace korv
