#pragma once

#include <deque>

#include "console/KeySource.h"
#include "host/pc/PhysicalKeyboard.h"
#include "host/web/PageWaits.h"

namespace korv::web {

// The keyboard of the page: the browser's key events, by physical key (KeyboardEvent.code),
// through the PC's physical keyboard into key presses, and the game's waits through the page's.
class PageKeys : public KeySource {
 public:
  // Key presses the type-ahead queue holds; a press beyond them is lost, as on the PC.
  static constexpr std::size_t kTypeAhead = 64;

  explicit PageKeys(PageWaits& waits) : waits_(waits) {}

  std::optional<KeyPress> takeKey() override;
  void waitForKey(std::optional<Instant> deadline) override;
  void sleepUntil(Instant deadline) override { waits_.waitUntil(deadline, nullptr); }
  void discardKeys() override;
  Instant now() override { return waits_.page().now(); }

 private:
  // Moves the page's queued key events into the type-ahead queue; whether a press waits there.
  bool pressWaiting();

  PageWaits& waits_;
  pc::PhysicalKeyboard keyboard_;
  std::deque<KeyPress> typeAhead_;
};

}  // namespace korv::web
