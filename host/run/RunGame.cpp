#include "host/run/RunGame.h"

#include "console/Console.h"
#include "game/Program.h"
#include "game/state/GameState.h"

namespace korv {

int runGame(const HostParts& host) {
  // Declared in the order they depend on each other, so that they end in the reverse: the tones
  // fall silent (and stop the clock) before the clock and the speaker they use are gone.
  TextScreen screen(host.display, host.start);
  Keyboard keyboard(screen, host.keys);
  ToneGenerator tones(host.clock, host.speaker);
  Delay delay(keyboard);
  Console console{screen, keyboard, tones, delay};
  attachConsole(&console);
  const int status = runOnConsole(console, runProgram);
  attachConsole(nullptr);
  return status;
}

}  // namespace korv
