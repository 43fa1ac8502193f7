#pragma once

#include "console/DisplayHost.h"
#include "console/KeySource.h"
#include "console/Speaker.h"
#include "console/ToneClock.h"
#include "host/run/FinalSheet.h"

namespace korv {

// What a host lends the console: its display (and how it looks at the start), its keyboard and
// waits, the tone clock's time source and the speaker the tones sound on.
struct HostParts {
  DisplayHost& display;
  DisplayStart start;
  KeySource& keys;
  ToneClock& clock;
  Speaker& speaker;
};

// Builds the console on the host's parts, runs the game on it to its end through the console's one
// way out, and returns the exit status. Every host starts the game through here. When the game
// ends by its normal way, `finalSheet` (if given) gets the final score sheet as it stood on the
// screen, for a host that keeps the results in view after the game.
int runGame(const HostParts& host, FinalSheet* finalSheet = nullptr);

}  // namespace korv
