#pragma once

#include <cstdint>

#include "console/ToneClock.h"

namespace korv {

struct ToneEntry {
  std::uint16_t divisor = 0;
  std::uint16_t fineTicks = 0;  // at least 1
};

// The speaker service: square-wave tones played strictly one after another from the tone clock,
// pacing the caller so that it never runs more than about two tones ahead of what is heard.
class ToneGenerator : public FineTickSink {
 public:
  ToneGenerator(ToneClock& clock, Speaker& speaker);

  void playTone(int frequencyHz, float durationTicks);
  void silence();

  // One step of the tone clock.
  void fineTick() override;
};

}  // namespace korv
