#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <vector>

#include "console/ToneGenerator.h"
#include "host/audio/SdlSpeaker.h"
#include "host/clock/RealToneClock.h"
#include "tests/host/audio/SquareWaves.h"

namespace korv::testing {
namespace {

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
  if (samples.empty()) return samples;
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
  return samples;
}

// What a script of tones left in SDL's disk driver's file, with the moments of the changes.
struct Recording {
  int rate = 0;
  Instant latency{0};
  Instant opened{0};
  std::vector<Instant> moments;
  std::vector<SquareWave> waves;
  std::vector<std::int16_t> samples;
  // The stream's length over the time it took: SDL's disk driver sleeps a little longer than a
  // buffer lasts, so its stream falls slowly behind the clock.
  double pace = 1;

  std::int64_t samplesIn(Instant t) const { return t.count() * rate / 1'000'000'000; }
};

// Plays `script` through SDL's disk driver against the real clock and reads the stream back.
Recording recordOnDisk(const std::function<void(ToneGenerator&, SdlSpeaker&)>& script) {
  // One file a test and a process: ctest runs tests side by side, and other builds run them too.
  const std::string path = ::testing::TempDir() + "korv-disk-audio-" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                           std::to_string(::getpid()) + ".raw";
  std::remove(path.c_str());
  Recording recording;
  {
    RealToneClock clock;
    recording.opened = clock.now();
    auto speaker = SdlSpeaker::open(SdlDevice{"disk", path.c_str()});
    if (speaker == nullptr) {
      ADD_FAILURE() << "the disk audio driver did not open " << path;
      return recording;
    }
    recording.rate = speaker->sampleRate();
    recording.latency = speaker->latency();
    Tee tee(*speaker);
    {
      ToneGenerator tones(clock, tee);
      script(tones, *speaker);
      tones.waitUntilQuiet();
    }
    EXPECT_TRUE(speaker->waitUntilRendered(std::chrono::seconds(5)));
    EXPECT_EQ(speaker->dropped(), 0);
    std::lock_guard held(clock);
    recording.moments = tee.moments;
  }
  recording.samples = readSamples(path);
  const auto& samples = recording.samples;
  recording.pace =
      static_cast<double>(samples.size()) /
      static_cast<double>(recording.samplesIn(RealToneClock().now() - recording.opened));
  recording.waves = findSquareWaves(samples, ToneRenderer::kAmplitude);
  std::remove(path.c_str());
  return recording;
}

// Half a period of 1193180 / divisor Hz, in samples, and the wave keeps it.
void expectFrequency(const SquareWave& wave, double divisor, int rate) {
  const double half = divisor * rate / (2 * 1193180.0);
  EXPECT_TRUE(wave.clean);
  EXPECT_GE(wave.shortestHalf, static_cast<std::int64_t>(half));
  EXPECT_LE(wave.longestHalf, static_cast<std::int64_t>(half) + 1);
}

// The game's pairs played through SDL's disk driver against the real clock: read back, each
// 37 Hz and 74 Hz tone starts and ends at its fine tick after one constant latency, as a clean
// square wave of its frequency, with silence (the 32767 Hz tones) between.
TEST(DiskAudio, GamePairsSoundOnTheirFineTicks) {
  const Recording r = recordOnDisk([](ToneGenerator& tones, SdlSpeaker&) {
    for (int pair = 0; pair < 6; ++pair) {
      tones.playTone(pair < 3 ? 37 : 74, 0.5f);
      tones.playTone(32767, 0.1f);
    }
  });
  const auto& moments = r.moments;
  const auto& waves = r.waves;
  ASSERT_EQ(moments.size(), 13u);
  ASSERT_EQ(waves.size(), 6u);
  const std::int64_t fineTick = r.samplesIn(fineTickOffset(1));
  for (std::size_t i = 0; i < waves.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(waves[i].from - waves[0].from, r.samplesIn(moments[2 * i] - moments[0]), fineTick);
    EXPECT_NEAR(waves[i].to - waves[0].from, r.samplesIn(moments[2 * i + 1] - moments[0]),
                fineTick);
    expectFrequency(waves[i], i < 3 ? 32248.0 : 16124.0, r.rate);
  }
  // The stream starts when the device opens, so the first tone never lies before its moment;
  // how far after it lies is the scheduler's business, recorded as a figure and not held.
  const std::int64_t late = waves[0].from - r.samplesIn(moments[0] - r.opened);
  RecordProperty("first_tone_after_its_moment_us", static_cast<int>(late * 1000000 / r.rate));
  EXPECT_GE(late, 0);
}

// After a spell of silence the device pauses; the tone that wakes it keeps its full length within
// a fine tick, and starts a run afresh: as far after the silence began as its moment lies after the
// off, within a fine tick once the disk driver's slower pace is allowed for (not at once, which
// would be a latency early, nor a buffer late).
TEST(DiskAudio, ATonePlaysWholeAfterThePause) {
  const Recording r = recordOnDisk([](ToneGenerator& tones, SdlSpeaker& speaker) {
    tones.playTone(37, 1.0f);
    tones.waitUntilQuiet();
    EXPECT_TRUE(speaker.waitUntilPaused(std::chrono::seconds(2)));
    tones.playTone(74, 2.0f);
  });
  ASSERT_EQ(r.moments.size(), 4u);
  ASSERT_EQ(r.waves.size(), 2u);
  const std::int64_t fineTick = r.samplesIn(fineTickOffset(1));
  const SquareWave& after = r.waves[1];
  EXPECT_NEAR(after.to - after.from, r.samplesIn(r.moments[3] - r.moments[2]), fineTick);
  expectFrequency(after, 16124.0, r.rate);
  const std::int64_t gap = after.from - r.waves[0].to;
  const std::int64_t silence = r.samplesIn(r.moments[2] - r.moments[1]);
  RecordProperty("gap_error_us", static_cast<int>((gap - silence) * 1000000 / r.rate));
  RecordProperty("disk_pace_ppm", static_cast<int>(r.pace * 1e6));
  EXPECT_LE(gap, silence + fineTick);
  EXPECT_GE(gap, static_cast<std::int64_t>(r.pace * static_cast<double>(silence)) - fineTick);
}

// The bell rung while the device is paused for want of sound wakes it: its own softer wave of
// about 800 Hz sounds for its length, after the tone before it, which it leaves whole.
TEST(DiskAudio, TheBellWakesThePausedDevice) {
  const Recording r = recordOnDisk([](ToneGenerator& tones, SdlSpeaker& speaker) {
    tones.playTone(37, 1.0f);
    tones.waitUntilQuiet();
    EXPECT_TRUE(speaker.waitUntilPaused(std::chrono::seconds(2)));
    speaker.ring();
  });
  ASSERT_EQ(r.waves.size(), 2u);
  EXPECT_TRUE(r.waves[0].clean);  // the tone, in its own amplitude
  const auto bells = findSquareWaves(r.samples, ToneRenderer::kBellAmplitude);
  ASSERT_EQ(bells.size(), 2u);
  const SquareWave& bell = bells[1];
  EXPECT_GT(bell.from, r.waves[0].to);
  EXPECT_EQ(bell.to - bell.from, r.samplesIn(ToneRenderer::kBellLength));
  expectFrequency(bell, ToneRenderer::kBellDivisor, r.rate);
}

}  // namespace
}  // namespace korv::testing
