#include "host/web/PlayInPage.h"

#include "host/web/BrowserCanvas.h"
#include "host/web/BrowserPage.h"
#include "host/web/BrowserSpeaker.h"
#include "host/web/PageKeys.h"
#include "host/web/PageToneClock.h"

namespace korv::web {

namespace {

// One start of the program, on parts of its own: nothing of an earlier start is left in them.
void playOnce(const std::function<int(const HostParts&)>& play) {
  BrowserPage page;
  PageWaits waits(page);
  PageToneClock clock(waits);
  BrowserCanvas canvas;
  CanvasDisplay display(canvas, page.now());
  // The ticks first, so that the canvas paints what they leave.
  waits.add(clock);
  waits.add(display);
  PageKeys keys(waits);
  BrowserSpeaker speaker;
  play({display, kPageStart, keys, clock, speaker});
  display.serve(page.now());
}

}  // namespace

void playInPage(const std::function<int(const HostParts&)>& play) {
  for (;;) {
    playOnce(play);
    waitToPlayAgain();
  }
}

}  // namespace korv::web
