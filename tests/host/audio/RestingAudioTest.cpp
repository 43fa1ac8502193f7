#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "host/audio/SdlSpeaker.h"

namespace korv::testing {
namespace {

Instant steadyNow() {
  return std::chrono::duration_cast<Instant>(std::chrono::steady_clock::now().time_since_epoch());
}

// SDL's drivers that need no sound card, each with the device it opens. They differ in the
// buffers they take: the dummy driver wants a power of two, the disk driver any length.
struct Driver {
  const char* name;
  bool toFile;
};

class RestingAudio : public ::testing::TestWithParam<Driver> {
 protected:
  RestingAudio()
      : file_(::testing::TempDir() + "korv-resting-audio-" + GetParam().name + "-" +
              std::to_string(::getpid()) + ".raw") {}
  ~RestingAudio() override { std::remove(file_.c_str()); }

  SdlDevice device() const {
    return {GetParam().name, GetParam().toFile ? file_.c_str() : nullptr};
  }

 private:
  std::string file_;
};

// The device rests and wakes again and again, woken in turn by a tone and by the bell, and the
// speaker is closed at last as a tone wakes it: every opening plays what woke it, SDL's buffers
// hold what the callback and SDL's own silence write into them (the sanitizer's build sees a write
// past them; without it the heap they spoil ends the process at a closing).
TEST_P(RestingAudio, WakesAgainAndAgain) {
  constexpr int kWakings = 12;
  constexpr std::uint16_t kToneDivisor = 16124;  // 74 Hz
  const auto limit = std::chrono::seconds(5);
  auto speaker = SdlSpeaker::open(device());
  ASSERT_NE(speaker, nullptr) << GetParam().name;
  for (int waking = 0; waking < kWakings; ++waking) {
    SCOPED_TRACE(waking);
    ASSERT_TRUE(speaker->waitUntilResting(limit));
    if (waking % 2 == 0) {
      const Instant now = steadyNow();
      speaker->sound(kToneDivisor, now);
      speaker->off(now + std::chrono::milliseconds(30));
    } else {
      speaker->ring();
    }
    ASSERT_TRUE(speaker->waitUntilRendered(limit));
  }
  EXPECT_EQ(speaker->wakings(), kWakings);
  EXPECT_EQ(speaker->dropped(), 0);
  ASSERT_TRUE(speaker->waitUntilResting(limit));
  speaker->sound(kToneDivisor, steadyNow());
  speaker.reset();
}

INSTANTIATE_TEST_SUITE_P(Drivers, RestingAudio,
                         ::testing::Values(Driver{"dummy", false}, Driver{"disk", true}),
                         [](const ::testing::TestParamInfo<Driver>& driver) {
                           return std::string(driver.param.name);
                         });

}  // namespace
}  // namespace korv::testing
