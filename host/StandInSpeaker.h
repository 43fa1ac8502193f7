#pragma once

// STAND-IN until the real speaker (host/audio) lands: a speaker that stays silent. Replace it
// wholesale.

#include "console/ToneClock.h"

namespace korv::standin {

class Speaker : public korv::Speaker {
 public:
  void sound(std::uint16_t, Instant) override {}
  void off(Instant) override {}
};

}  // namespace korv::standin
