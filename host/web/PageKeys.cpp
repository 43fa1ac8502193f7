#include "host/web/PageKeys.h"

namespace korv::web {

std::optional<KeyPress> PageKeys::takeKey() {
  waits_.keepPageAlive();
  if (!pressWaiting()) return std::nullopt;
  const KeyPress oldest = typeAhead_.front();
  typeAhead_.pop_front();
  return oldest;
}

void PageKeys::waitForKey(std::optional<Instant> deadline) {
  waits_.waitUntil(deadline, [this] { return pressWaiting(); });
}

void PageKeys::discardKeys() {
  pressWaiting();
  typeAhead_.clear();
}

bool PageKeys::pressWaiting() {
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
    if (press && typeAhead_.size() < kTypeAhead) typeAhead_.push_back(*press);
  }
  return !typeAhead_.empty();
}

}  // namespace korv::web
