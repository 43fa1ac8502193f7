#pragma once

#include "console/Speaker.h"

namespace korv::web {

// The tone clock's speaker in the page: Web Audio's square wave, each change placed on the audio
// clock at the moment of its fine tick (page.js).
class BrowserSpeaker : public Speaker {
 public:
  void sound(std::uint16_t divisor, Instant at) override;
  void off(Instant at) override;
};

}  // namespace korv::web
