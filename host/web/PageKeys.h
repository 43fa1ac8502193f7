#pragma once

#include "console/KeySource.h"
#include "host/pc/PhysicalKeyboard.h"
#include "host/web/PageWaits.h"

namespace korv::web {

// The keyboard of the page: the browser's key events, by physical key (KeyboardEvent.code),
// through the PC's physical keyboard into the keyboard's type-ahead queue, and the game's waits
// through the page's.
class PageKeys : public KeySource {
 public:
  explicit PageKeys(PageWaits& waits) : waits_(waits) {}

  void typeInto(TypeAhead* queue) override { typeAhead_ = queue; }
  bool lookForKeys() override;
  void waitForKey(std::optional<Instant> deadline) override;
  void sleepUntil(Instant deadline) override { waits_.waitUntil(deadline, nullptr); }
  void discardKeys() override;
  Instant now() override { return waits_.page().now(); }

 private:
  // Pushes the presses of the page's queued key events; whether a press waits in the queue.
  bool pressWaiting();

  PageWaits& waits_;
  pc::PhysicalKeyboard keyboard_;
  TypeAhead* typeAhead_ = nullptr;
};

}  // namespace korv::web
