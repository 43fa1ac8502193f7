#pragma once

#include <gtest/gtest.h>

#include "console/ToneGenerator.h"
#include "tests/fakes/ManualTime.h"
#include "tests/fakes/ManualToneClock.h"

namespace korv::testing {

// A tone generator on the manual tone clock, with a speaker that records every change.
class ToneFixture : public ::testing::Test {
 protected:
  using Interval = RecordingSpeaker::Interval;

  // Divisors of the game's frequencies.
  static constexpr std::uint16_t k37Hz = 32248;
  static constexpr std::uint16_t k74Hz = 16124;
  static constexpr std::uint16_t k32767Hz = 36;

  long fineTick() const { return clock.fineTickCount(); }

  ManualTime time;
  ManualToneClock clock{time};
  RecordingSpeaker speaker{clock};
  ToneGenerator tones{clock, speaker};
};

}  // namespace korv::testing
