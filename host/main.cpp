// The program's entry: the game on the terminal it was started from.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/Console.h"
#include "game/Program.h"
#include "game/state/GameState.h"
#include "host/audio/OpenSpeaker.h"
#include "host/audio/OpeningSpeaker.h"
#include "host/clock/RealToneClock.h"
#include "host/terminal/TerminalHost.h"

namespace {

// The display the screen starts from: the terminal shows an 80-column text page, cursor at the
// top left, until the game selects its own mode.
constexpr korv::DisplayStart kDisplayStart{80, 1, 1};

}  // namespace

int main() {
  // Without a terminal the one line saying so is all the program does.
  if (const auto refusal = korv::terminal::TerminalHost::whyNoTerminal()) {
    std::fprintf(stderr, "%s\n", refusal->c_str());
    return 1;
  }
  std::string whyNot;
  auto host = korv::terminal::TerminalHost::open(kDisplayStart.width, whyNot);
  if (!host) {
    std::fprintf(stderr, "%s\n", whyNot.c_str());
    return 1;
  }
  // The audio device opens beside the title (opening it can take a tenth of a second), once the
  // terminal host has sent standard error away: nothing a sound library says lands on the screen.
  korv::OpeningSpeaker speaker(korv::openSpeaker);
  korv::RealToneClock clock;
  korv::TextScreen screen(host->display(), kDisplayStart);
  korv::Keyboard keyboard(screen, host->keys());
  korv::ToneGenerator tones(clock, speaker);
  korv::Delay delay(host->keys());
  korv::Console console{screen, keyboard, tones, delay};
  korv::attachConsole(&console);
  const int status = korv::runOnConsole(console, korv::runProgram);
  korv::attachConsole(nullptr);
  host->restore();
  // A game ended while the device is still opening does not wait for it: nothing is left to
  // close but what the audio libraries are building, and the process ends with them.
  if (!speaker.opened()) std::_Exit(status);
  return status;
}
