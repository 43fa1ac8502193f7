#pragma once

#include "host/web/Page.h"

namespace korv::web {

// The page of the browser the game runs in (Emscripten): its clock is performance.now(), its key
// events come from the listeners of page.js, and a turn of waiting is an Asyncify sleep that the
// next key event or a timer ends.
class BrowserPage : public Page {
 public:
  Instant now() override;
  std::optional<PageKeyEvent> takeKeyEvent() override;
  void yieldUntil(std::optional<Instant> wake) override;
};

// Says beside the canvas that the program has ended, and waits until the player asks to play
// again ("Play again", the Y key).
void waitToPlayAgain();

}  // namespace korv::web
