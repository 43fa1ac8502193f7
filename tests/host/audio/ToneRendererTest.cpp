#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "console/ToneClock.h"
#include "host/audio/ToneRenderer.h"
#include "tests/host/audio/SquareWaves.h"

namespace korv::testing {
namespace {

using std::chrono::milliseconds;

constexpr int kRate = 48000;
constexpr Instant kLatency = milliseconds(10);

std::int64_t samplesIn(Instant t) {
  return t.count() * kRate / 1'000'000'000;
}

// Feeds the renderer changes the way an audio thread sees them: each buffer is filled at a time
// of its own, with the changes that have come by then.
class Stream {
 public:
  // `speed` above 1: the device takes its buffers that much faster than the clock runs.
  explicit Stream(Instant firstBuffer, double speed = 1)
      : bufferTime_(firstBuffer), speed_(speed) {}
  void change(Instant at, std::uint16_t divisor) { pending_.push_back({at, divisor}); }
  // Renders buffers of `bufferSamples`, each filled `jitter` after its nominal time, taking the
  // changes due by then.
  void renderUntil(Instant end, int bufferSamples, Instant jitter) {
    const Instant length = std::chrono::nanoseconds(1'000'000'000LL * bufferSamples / kRate);
    while (bufferTime_ < end) {
      const Instant filled = bufferTime_ + jitter;
      std::erase_if(pending_, [&](const ToneRenderer::Change& c) {
        if (c.at > filled) return false;
        renderer.schedule(c, filled);
        return true;
      });
      const std::size_t start = samples.size();
      samples.resize(start + bufferSamples);
      renderer.render(std::span(samples).subspan(start));
      bufferTime_ += std::chrono::nanoseconds(static_cast<std::int64_t>(length.count() / speed_));
    }
  }

  ToneRenderer renderer{kRate, kLatency};
  std::vector<std::int16_t> samples;

 private:
  Instant bufferTime_;
  double speed_;
  std::vector<ToneRenderer::Change> pending_;
};

// A run of the game's pairs comes out with every tone at its exact distance from the first, at
// the frequency of its divisor, whatever the moments at which buffers are filled; the 32767 Hz
// tones are silent but keep their length.
TEST(ToneRenderer, PlacesARunOnTheClocksGrid) {
  const Instant t0 = milliseconds(1000);
  Stream stream(t0 - milliseconds(3));
  const long switches[] = {1, 17, 20, 36, 39, 55, 58};
  for (std::size_t i = 0; i < 7; ++i) {
    const std::uint16_t divisor = i == 6 ? 0 : (i % 2 == 0 ? 16124 : 36);
    stream.change(t0 + fineTickOffset(switches[i]), divisor);
  }
  stream.renderUntil(t0 + milliseconds(150), 256, std::chrono::microseconds(700));

  const auto waves = findSquareWaves(stream.samples, ToneRenderer::kAmplitude);
  ASSERT_EQ(waves.size(), 3u);
  const std::int64_t first = waves[0].from;
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Instant from = fineTickOffset(switches[2 * i]) - fineTickOffset(1);
    const Instant to = fineTickOffset(switches[2 * i + 1]) - fineTickOffset(1);
    EXPECT_NEAR(waves[i].from - first, samplesIn(from), 1);
    EXPECT_NEAR(waves[i].to - first, samplesIn(to), 1);
    EXPECT_TRUE(waves[i].clean);
    // 74 Hz: a half period of 16124 / 2 base cycles, 324.3 samples.
    EXPECT_GE(waves[i].shortestHalf, 324);
    EXPECT_LE(waves[i].longestHalf, 325);
  }
  EXPECT_TRUE(stream.renderer.idle());
}

// A device that takes its samples 7 % faster than the clock runs overtakes the run's grid within
// a roll: the run starts again rather than cutting its tones to whole buffers. Every tone of the
// roll still sounds, none shorter than its fine ticks, none longer by more than the latency and
// a buffer.
TEST(ToneRenderer, KeepsToneLengthsOnADeviceThatRunsFast) {
  const Instant t0 = milliseconds(1000);
  Stream stream(t0, 1.07);
  constexpr int kPairs = 41;
  for (int pair = 0; pair < kPairs; ++pair) {
    stream.change(t0 + fineTickOffset(1 + 19 * pair), 32248);
    stream.change(t0 + fineTickOffset(17 + 19 * pair), 36);
  }
  stream.change(t0 + fineTickOffset(1 + 19 * kPairs), 0);
  stream.renderUntil(t0 + milliseconds(1500), 240, std::chrono::microseconds(300));

  const auto waves = findSquareWaves(stream.samples, ToneRenderer::kAmplitude);
  ASSERT_EQ(waves.size(), static_cast<std::size_t>(kPairs));
  const std::int64_t exact = samplesIn(fineTickOffset(16));
  for (const SquareWave& wave : waves) {
    EXPECT_GE(wave.to - wave.from, exact - 1);
    EXPECT_LE(wave.to - wave.from, exact + samplesIn(kLatency) + 240);
  }
}

// The first tone of a run sounds the latency after its moment, counted from when the buffer
// that takes it is filled; a change that comes too late for that sounds at once, and the rest of
// its run keeps the distances.
TEST(ToneRenderer, StartsARunAfterTheLatencyOrAtOnceWhenLate) {
  const Instant t0 = milliseconds(1000);
  for (const Instant late : {Instant(0), Instant(milliseconds(30))}) {
    SCOPED_TRACE(late.count());
    ToneRenderer renderer(kRate, kLatency);
    std::vector<std::int16_t> samples(4800);
    renderer.schedule({t0, 32248}, t0 + late);
    renderer.schedule({t0 + fineTickOffset(16), 0}, t0 + late);
    renderer.render(samples);
    const auto waves = findSquareWaves(samples, ToneRenderer::kAmplitude);
    ASSERT_EQ(waves.size(), 1u);
    EXPECT_EQ(waves[0].from, late == Instant(0) ? samplesIn(kLatency) : 0);
    EXPECT_NEAR(waves[0].to - waves[0].from, samplesIn(fineTickOffset(16)), 1);
  }
}

// After the process was stopped in the middle of a tone, the clock starts afresh: the change that
// follows is placed after the latency from the stream's present, not seconds ahead on the old grid.
TEST(ToneRenderer, StartsAfreshAfterTheProcessWasStopped) {
  const Instant t0 = milliseconds(1000);
  const Instant resumed = t0 + std::chrono::seconds(10);
  ToneRenderer renderer(kRate, kLatency);
  std::vector<std::int16_t> samples(4800);
  renderer.schedule({t0, 32248}, t0);
  renderer.render(std::span(samples).first(2400));
  renderer.schedule({resumed + fineTickOffset(1), 0}, resumed);
  renderer.render(std::span(samples).subspan(2400));
  const auto waves = findSquareWaves(samples, ToneRenderer::kAmplitude);
  ASSERT_EQ(waves.size(), 1u);
  EXPECT_NEAR(waves[0].to, 2400 + samplesIn(kLatency + fineTickOffset(1)), 1);
  EXPECT_TRUE(renderer.idle());
}

// The bell rung in the middle of a tone adds its own wave to the stream and leaves the tone as it
// was, sample for sample; rung in silence it sounds alone, about 800 Hz for its length, and the
// renderer is idle only once it has ended.
TEST(ToneRenderer, SoundsTheBellBesideATone) {
  const Instant t0 = milliseconds(1000);
  const std::int64_t bellSamples = samplesIn(ToneRenderer::kBellLength);
  const auto render = [&](bool tone, bool bell) {
    ToneRenderer renderer(kRate, kLatency);
    std::vector<std::int16_t> samples(9600);
    if (tone) {
      renderer.schedule({t0, 32248}, t0);
      renderer.schedule({t0 + milliseconds(150), 0}, t0);
    }
    renderer.render(std::span(samples).first(1000));
    if (bell) renderer.ringBell();
    renderer.render(std::span(samples).subspan(1000, bellSamples - 1));
    EXPECT_EQ(renderer.idle(), !tone && !bell);
    renderer.render(std::span(samples).subspan(1000 + bellSamples - 1));
    EXPECT_TRUE(renderer.idle());
    return samples;
  };
  const std::vector<std::int16_t> tone = render(true, false);
  const std::vector<std::int16_t> bell = render(false, true);
  const std::vector<std::int16_t> both = render(true, true);
  for (std::size_t i = 0; i < both.size(); ++i) {
    ASSERT_EQ(both[i], tone[i] + bell[i]) << "sample " << i;
  }
  const auto waves = findSquareWaves(bell, ToneRenderer::kBellAmplitude);
  ASSERT_EQ(waves.size(), 1u);
  EXPECT_EQ(waves[0].from, 1000);
  EXPECT_EQ(waves[0].to - waves[0].from, bellSamples);
  EXPECT_TRUE(waves[0].clean);
  // 800 Hz: a half period of 1491 / 2 base cycles, 30 samples.
  EXPECT_GE(waves[0].shortestHalf, 29);
  EXPECT_LE(waves[0].longestHalf, 31);
}

}  // namespace
}  // namespace korv::testing
