#pragma once

#include <optional>
#include <string>

#include "console/KeySource.h"
#include "host/pc/PcKeys.h"

namespace korv::web {

// One keyboard event of the page, as the browser reported it.
struct PageKeyEvent {
  enum class Kind : std::uint8_t {
    Down,  // a key went down (or repeated)
    Up,
    Blur,  // the page lost the keyboard: keys held now come up unseen
    Tap,   // a tap or click on the picture: pc::kPointerKey pressed, without modifiers
  };
  Kind kind = Kind::Down;
  std::string code;  // KeyboardEvent.code: the physical key, "KeyA", "Numpad1"
  pc::Held held;     // the modifiers held with it, that key included
};

// What the browser lends the game on its one thread: the page's monotonic clock, the key events it
// has queued, and the one way to give the browser its turn.
class Page {
 public:
  virtual ~Page() = default;
  virtual Instant now() = 0;
  virtual std::optional<PageKeyEvent> takeKeyEvent() = 0;
  // Lets the browser run (draw, queue key events, play sound) until `wake`, or until a key event
  // is queued; without a wake, until a key event only. A wake already past still lets it run.
  virtual void yieldUntil(std::optional<Instant> wake) = 0;
};

}  // namespace korv::web
