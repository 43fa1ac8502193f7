#pragma once

#include <optional>

#include "console/Clock.h"
#include "console/Key.h"
#include "console/TypeAhead.h"

namespace korv {

// Where the key presses come from, and the waits of the game's thread. A host pushes the presses
// it sees into the keyboard's type-ahead queue and pushes nothing else. Waits block (they never
// spin) and return early for nothing but what they name; a host may also end the program from
// inside a wait or a look (by throwing ProgramEnd) when it is told to stop.
class KeySource : public Clock {
 public:
  // The queue the presses go into from now on; nothing once the keyboard is gone.
  virtual void typeInto(TypeAhead* queue) = 0;
  // Pushes the presses that have come and are not yet in the queue; never blocks. False while the
  // game may take no key (a terminal too small to show the grid).
  virtual bool lookForKeys() = 0;
  // Blocks until a key press waits in the queue, or until the deadline (if given) has passed.
  virtual void waitForKey(std::optional<Instant> deadline) = 0;
  // Blocks until the deadline; key presses arriving meanwhile stay waiting.
  virtual void sleepUntil(Instant deadline) = 0;
  // Before the keyboard throws away every press waiting: the presses that have come are pushed,
  // or dropped where they are, so that they go too.
  virtual void discardKeys() = 0;
};

}  // namespace korv
