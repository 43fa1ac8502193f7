#pragma once

#include <chrono>

#include "console/KeySource.h"

namespace korv {

// The game's counted delay: whole steps of one millisecond, slept to an absolute deadline.
class Delay {
 public:
  static constexpr Instant kStep = std::chrono::milliseconds(1);

  explicit Delay(KeySource& keys) : keys_(keys) {}

  // The aiming delay: one step for each count from 1 up to `speed` (none below 1). A key that is
  // waiting ends it early, so that no speed can hang the game.
  void aimingDelay(float speed);
  // A pause of `steps` steps that keys do not cut short.
  void pause(long steps);

 private:
  KeySource& keys_;
};

}  // namespace korv
