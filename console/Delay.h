#pragma once

#include <chrono>

#include "console/Clock.h"

namespace korv {

class Keyboard;

// The game's counted delay: whole steps of one millisecond, slept to an absolute deadline on the
// clock of the keyboard's waits.
class Delay {
 public:
  static constexpr Instant kStep = std::chrono::milliseconds(1);

  Delay(Keyboard& keyboard, Clock& clock) : keyboard_(keyboard), clock_(clock) {}

  // The aiming delay: one step for each count from 1 up to `speed`, and never fewer than one, so
  // that no speed makes the aim spin (speeds below 2 all wait one step). A key that pollKey will
  // report ends it early, so that no speed, however large, can hang the game; a key that pollKey
  // drops leaves it running to its end.
  void aimingDelay(float speed);
  // A pause of `steps` steps that keys do not cut short.
  void pause(long steps);

 private:
  Keyboard& keyboard_;
  Clock& clock_;
};

}  // namespace korv
