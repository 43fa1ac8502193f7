#include "host/run/RunGame.h"

#include "console/Console.h"
#include "console/ConsoleError.h"
#include "game/Program.h"
#include "game/state/GameState.h"
#include "host/run/FinalSheet.h"

namespace korv {

int runGame(const HostParts& host, FinalSheet* finalSheet) {
  // Every start of the program begins from the empty record, a second start in the same process
  // too (the page's "Play again").
  game = GameState{};
  // Declared in the order they depend on each other, so that they end in the reverse: the tones
  // fall silent (and stop the clock) before the clock and the speaker they use are gone.
  TextScreen screen(host.display, host.start);
  Keyboard keyboard(screen, host.keys);
  ToneGenerator tones(host.clock, host.speaker);
  Delay delay(keyboard, host.keys);
  Console console{screen, keyboard, tones, delay};
  attachConsole(&console);
  // The sheet is read as the game leaves it, before the screen is restored for the end.
  const int status = runOnConsole(console, [&] {
    try {
      runProgram();
    } catch (const ProgramEnd&) {
      if (finalSheet != nullptr && playedToTheEnd(game)) {
        *finalSheet = korv::finalSheet(screen.picture(), game);
      }
      throw;
    }
  });
  attachConsole(nullptr);
  return status;
}

}  // namespace korv
