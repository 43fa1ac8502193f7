#pragma once

#include "console/Speaker.h"
#include "host/audio/Bell.h"

namespace korv {

// A speaker that makes no sound, for a build without SDL2 or a machine without an audio device.
// The tones keep their lengths: the pacing comes from the clock, not from the speaker.
class SilentSpeaker : public Speaker, public Bell {
 public:
  void sound(std::uint16_t, Instant) override {}
  void off(Instant) override {}
  void ring() override {}
};

}  // namespace korv
