#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <vector>

#include "console/ToneGenerator.h"
#include "host/audio/SdlSpeaker.h"
#include "host/clock/RealToneClock.h"
#include "tests/host/audio/SquareWaves.h"

namespace korv::testing {
namespace {

using std::chrono::milliseconds;

// Passes the changes on to the speaker under test and keeps their moments.
class Tee : public Speaker {
 public:
  explicit Tee(Speaker& inner) : inner_(inner) {}
  void sound(std::uint16_t divisor, Instant at) override {
    moments.push_back(at);
    inner_.sound(divisor, at);
  }
  void off(Instant at) override {
    moments.push_back(at);
    inner_.off(at);
  }
  std::vector<Instant> moments;

 private:
  Speaker& inner_;
};

std::vector<std::int16_t> readSamples(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
  std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
  return samples;
}

// The game's pairs played through SDL's disk driver against the real clock: read back, each
// 37 Hz and 74 Hz tone starts and ends at its fine tick after one constant latency, as a clean
// square wave of its frequency, with silence (the 32767 Hz tones) between.
TEST(DiskAudio, GamePairsSoundOnTheirFineTicks) {
  const std::string path = ::testing::TempDir() + "korv-disk-audio.raw";
  std::remove(path.c_str());
  int rate = 0;
  Instant latency{0};
  Instant opened{0};
  std::vector<Instant> moments;
  {
    RealToneClock clock;
    opened = clock.now();
    auto speaker = SdlSpeaker::open(SdlDevice{"disk", path.c_str()});
    ASSERT_NE(speaker, nullptr) << "the disk audio driver did not open " << path;
    rate = speaker->sampleRate();
    latency = speaker->latency();
    Tee tee(*speaker);
    {
      ToneGenerator tones(clock, tee);
      for (int pair = 0; pair < 6; ++pair) {
        tones.playTone(pair < 3 ? 37 : 74, 0.5f);
        tones.playTone(32767, 0.1f);
      }
      tones.waitUntilQuiet();
    }
    EXPECT_TRUE(speaker->waitUntilRendered(std::chrono::seconds(5)));
    EXPECT_EQ(speaker->dropped(), 0);
    std::lock_guard held(clock);
    moments = tee.moments;
  }
  const auto samples = readSamples(path);
  std::remove(path.c_str());

  ASSERT_EQ(moments.size(), 13u);
  const auto waves = findSquareWaves(samples, ToneRenderer::kAmplitude);
  ASSERT_EQ(waves.size(), 6u);
  const auto samplesIn = [rate](Instant t) { return t.count() * rate / 1'000'000'000; };
  const std::int64_t fineTick = samplesIn(fineTickOffset(1));
  for (std::size_t i = 0; i < waves.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(waves[i].from - waves[0].from, samplesIn(moments[2 * i] - moments[0]), fineTick);
    EXPECT_NEAR(waves[i].to - waves[0].from, samplesIn(moments[2 * i + 1] - moments[0]), fineTick);
    EXPECT_TRUE(waves[i].clean);
    // Half a period of 1193180 / divisor Hz, in samples.
    const double half = (i < 3 ? 32248.0 : 16124.0) * rate / (2 * 1193180.0);
    EXPECT_GE(waves[i].shortestHalf, static_cast<std::int64_t>(half));
    EXPECT_LE(waves[i].longestHalf, static_cast<std::int64_t>(half) + 1);
  }
  // The stream starts when the device opens, so the first tone lies about its moment after the
  // opening plus the latency; the disk driver's own pace makes that only a rough bound.
  const std::int64_t late = waves[0].from - samplesIn(moments[0] - opened);
  RecordProperty("first_tone_after_its_moment_us", static_cast<int>(late * 1000000 / rate));
  EXPECT_GE(late, 0);
  EXPECT_LE(late, samplesIn(latency + milliseconds(60)));
}

}  // namespace
}  // namespace korv::testing
