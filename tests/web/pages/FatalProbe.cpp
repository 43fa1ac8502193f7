// A page for the browser tests of the two ways the page reports a failure: a console error, as
// the fatal report on the screen (the game itself never makes one), and, with "#abort" after the
// page's address, the program stopping, as the line below the canvas.
#include <emscripten.h>

#include <cstdlib>

#include "console/Console.h"
#include "host/web/PlayInPage.h"

namespace {

// clang-format off
EM_JS(int, abortWanted, (), { return location.hash === '#abort' ? 1 : 0; });
// clang-format on

}  // namespace

int main() {
  korv::web::playInPage([](const korv::HostParts& host) {
    korv::TextScreen screen(host.display, host.start);
    korv::Keyboard keyboard(screen, host.keys);
    korv::ToneGenerator tones(host.clock, host.speaker);
    korv::Delay delay(keyboard, host.keys);
    korv::Console console{screen, keyboard, tones, delay};
    return korv::runOnConsole(console, [&] {
      screen.setColour(7, 1, 0);
      screen.clearScreen();
      screen.printText("FATAL PROBE", true);
      if (abortWanted()) std::abort();
      screen.placeCursor(26, 1);  // no such row: error 5
    });
  });
}
