// The program's entry: the game on the terminal it was started from.

#include <cstdio>
#include <string>

#include "console/Console.h"
#include "game/Program.h"
#include "game/state/GameState.h"
#include "host/audio/OpenSpeaker.h"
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
  // Audio before the terminal, so that nothing a sound library might say can land on the game's
  // screen.
  const auto speaker = korv::openSpeaker();
  std::string whyNot;
  auto host = korv::terminal::TerminalHost::open(kDisplayStart.width, whyNot);
  if (!host) {
    std::fprintf(stderr, "%s\n", whyNot.c_str());
    return 1;
  }
  korv::RealToneClock clock;
  korv::TextScreen screen(host->display(), kDisplayStart);
  korv::Keyboard keyboard(screen, host->keys());
  korv::ToneGenerator tones(clock, *speaker);
  korv::Delay delay(host->keys());
  korv::Console console{screen, keyboard, tones, delay};
  korv::attachConsole(&console);
  const int status = korv::runOnConsole(console, korv::runProgram);
  korv::attachConsole(nullptr);
  host->restore();
  return status;
}
