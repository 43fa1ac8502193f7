#pragma once

#include <functional>

#include "console/Delay.h"
#include "console/Keyboard.h"
#include "console/TextScreen.h"
#include "console/ToneGenerator.h"

namespace korv {

// The console services of one program run.
struct Console {
  TextScreen& screen;
  Keyboard& keyboard;
  ToneGenerator& tones;
  Delay& delay;
};

// Runs `program` on the console and ends it by the one way out: a console error becomes the fatal
// report; then, at every end, the tones are silenced and the display restored. Returns the exit
// status.
int runOnConsole(Console& console, const std::function<void()>& program);

// The fatal report of a console error, up to and including the final key wait.
void reportFatalError(Console& console, const class ConsoleError& error);

}  // namespace korv
