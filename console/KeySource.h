#pragma once

#include <optional>

#include "console/Clock.h"
#include "console/Key.h"

namespace korv {

// The keyboard's type-ahead queue, filled by a host, and the waits of the game's thread. Waits
// block (they never spin) and return early for nothing but what they name; a host may also end the
// program from inside a wait (by throwing ProgramEnd) when it is told to stop.
class KeySource : public Clock {
 public:
  // Takes the oldest waiting key press; never blocks.
  virtual std::optional<KeyPress> takeKey() = 0;
  // Blocks until a key press waits, or until the deadline (if given) has passed.
  virtual void waitForKey(std::optional<Instant> deadline) = 0;
  // Blocks until the deadline; key presses arriving meanwhile stay waiting.
  virtual void sleepUntil(Instant deadline) = 0;
  // Throws away every key press waiting.
  virtual void discardKeys() = 0;
};

}  // namespace korv
