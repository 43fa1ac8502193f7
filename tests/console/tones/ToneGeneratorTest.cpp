#include <cmath>
#include <limits>
#include <vector>

#include "console/ConsoleError.h"
#include "tests/console/tones/ToneFixture.h"

namespace korv::testing {
namespace {

using Tones = ToneFixture;

// Each tone alone from silence: its divisor and its length in fine ticks, n + floor(n / 2) with
// n = 22 x d rounded halves to even, capped at 65535.
TEST_F(Tones, LengthsAndDivisors) {
  struct Case {
    int frequency;
    float duration;
    std::uint16_t divisor;
    long fineTicks;
  };
  const Case cases[] = {
      {32767, 0.1f, k32767Hz, 3},
      {37, 0.5f, k37Hz, 16},
      {74, 1, k74Hz, 33},
      {440, 18.2f, 2711, 600},
      {0, 1, 18, 33},
      {1000, 0.0228f, 1193, 1},
      {440, 1985.8f, 2711, 65532},
      {440, 1985.9f, 2711, 65535},
      {440, 65535.4f, 2711, 65535},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.frequency << " Hz for " << c.duration);
    const long before = speaker.intervals().size();
    const long start = fineTick();
    tones.playTone(c.frequency, c.duration);
    EXPECT_EQ(fineTick(), start);
    tones.waitUntilQuiet();
    const auto sounds = speaker.intervals();
    ASSERT_EQ(sounds.size(), before + 1);
    EXPECT_EQ(sounds.back().divisor, c.divisor);
    EXPECT_EQ(sounds.back().from, start + 1);
    EXPECT_EQ(sounds.back().to - sounds.back().from, c.fineTicks);
  }
}

// Errors and when they come: a bad duration before any wait, a bad frequency only after the
// pacing wait (here until the first of two queued tones has one fine tick left, fine tick 33).
TEST_F(Tones, ErrorsComeInTheirOrder) {
  struct Case {
    int frequency;
    float duration;
    int error;
    long atFineTick;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {440, -1, kIllegalFunctionCall, 0},
      {36, -0.01f, kIllegalFunctionCall, 0},
      {440, 65535.5f, kIllegalFunctionCall, 0},
      {440, 2147483520.0f, kIllegalFunctionCall, 0},  // the largest float below 2^31
      {440, 2147483648.0f, kOverflow, 0},
      {440, inf, kOverflow, 0},
      {440, std::nanf(""), kOverflow, 0},
      {36, 1, kIllegalFunctionCall, 33},
      {1, 1, kIllegalFunctionCall, 33},
      {32768, 1, kIllegalFunctionCall, 33},
      {-37, 1, kIllegalFunctionCall, 33},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.frequency << " Hz for " << c.duration);
    tones.silence();
    clock.advanceFineTicks(1);
    tones.playTone(37, 1);
    tones.playTone(74, 1);
    const long start = fineTick();
    try {
      tones.playTone(c.frequency, c.duration);
      ADD_FAILURE() << "no error";
    } catch (const ConsoleError& error) {
      EXPECT_EQ(error.number(), c.error);
    }
    EXPECT_EQ(fineTick() - start, c.atFineTick);
  }
}

// A zero duration silences at once, whatever the frequency: the sounding tone stops and the
// waiting one never plays.
TEST_F(Tones, ZeroDurationSilencesEvenWithABadFrequency) {
  tones.playTone(37, 1);
  tones.playTone(74, 1);
  clock.advanceFineTicks(5);
  tones.playTone(-5, 0);
  EXPECT_FALSE(speaker.on());
  clock.advanceFineTicks(100);
  EXPECT_EQ(speaker.intervals(), (std::vector<Interval>{{k37Hz, 1, 5}}));
  EXPECT_FALSE(clock.running());
}

// A duration of at most 1/44 tick does nothing: no wait, no tone, no frequency test.
TEST_F(Tones, TinyDurationDoesNothingAndDoesNotWait) {
  tones.playTone(37, 1);
  tones.playTone(74, 1);
  tones.playTone(5, 0.02f);
  tones.playTone(-1, 0.0227f);
  EXPECT_EQ(fineTick(), 0);
  tones.waitUntilQuiet();
  EXPECT_EQ(speaker.intervals(), (std::vector<Interval>{{k37Hz, 1, 34}, {k74Hz, 34, 67}}));
}

// silence() mid-tone cuts the tone off and drops the waiting one; the next tone starts afresh.
TEST_F(Tones, SilenceMidToneDropsTheWaitingTones) {
  tones.playTone(37, 1);
  tones.playTone(74, 1);
  clock.advanceFineTicks(10);
  tones.silence();
  EXPECT_FALSE(clock.running());
  clock.advanceFineTicks(50);
  tones.playTone(32767, 0.1f);
  tones.waitUntilQuiet();
  EXPECT_EQ(speaker.intervals(), (std::vector<Interval>{{k37Hz, 1, 10}, {k32767Hz, 11, 14}}));
}

}  // namespace
}  // namespace korv::testing
