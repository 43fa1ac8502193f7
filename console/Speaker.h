#pragma once

#include <cstdint>

#include "console/Clock.h"

namespace korv {

// The speaker follows the tone clock: on with a divisor of the 1193180 Hz base clock when a tone
// starts, a new divisor at each switch, off at silence. `at` is the moment of the change on the
// clock's time line (a fine tick's due time, or the moment of a silence). Called with the clock
// held, usually from the clock's thread; it must not block.
class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void sound(std::uint16_t divisor, Instant at) = 0;
  virtual void off(Instant at) = 0;
};

}  // namespace korv
