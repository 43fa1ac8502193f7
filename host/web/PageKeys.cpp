/*
 * Carries the browser's queued key events through the PC keyboard into the game's type-ahead
 * queue. Polling, waiting and discarding all go through pressWaiting(), which a wait repeats after
 * each browser turn until a press is there.
 */
#include "host/web/PageKeys.h"

namespace korv::web {

bool PageKeys::lookForKeys() {
  waits_.keepPageAlive();
  pressWaiting();
  return true;
}

void PageKeys::waitForKey(std::optional<Instant> deadline) {
  waits_.waitUntil(deadline, [this] { return pressWaiting(); });
}

void PageKeys::discardKeys() {
  // Draining the events also passes key releases to keyboard_, which tracks the held keys.
  pressWaiting();
}

// Before the keyboard takes presses, the events wait in the page's own queue.
bool PageKeys::pressWaiting() {
  // With no queue, a wait can end only by its deadline.
  if (typeAhead_ == nullptr) return false;
  while (auto event = waits_.page().takeKeyEvent()) {
    std::optional<KeyPress> press;
    const pc::Usage key = pc::usageOfCode(event->code);
    switch (event->kind) {
      case PageKeyEvent::Kind::Down:
        press = keyboard_.keyDown(key, event->held);
        break;
      case PageKeyEvent::Kind::Up:
        press = keyboard_.keyUp(key, event->held);
        break;
      case PageKeyEvent::Kind::Blur:
        keyboard_.forgetHeldKeys();
        break;
      case PageKeyEvent::Kind::Tap:
        press = keyboard_.keyDown(pc::kPointerKey, {});
        break;
    }
    if (press) typeAhead_->push(*press);
  }
  return typeAhead_->waiting();
}

}  // namespace korv::web
