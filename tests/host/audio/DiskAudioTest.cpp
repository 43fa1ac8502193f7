#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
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

// SDL's disk driver writes its stream into a FIFO that the test reads without blocking, so that
// each opening of the device adds to one stream instead of starting the file afresh. The pipe
// holds seconds of audio, more than a test plays between two looks at it.
class DiskStream {
 public:
  explicit DiskStream(std::string path) : path_(std::move(path)) {
    std::remove(path_.c_str());
    if (::mkfifo(path_.c_str(), 0600) != 0) return;
    fd_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ >= 0) ::fcntl(fd_, F_SETPIPE_SZ, kPipeBytes);
  }
  ~DiskStream() {
    if (fd_ >= 0) ::close(fd_);
    std::remove(path_.c_str());
  }
  DiskStream(const DiskStream&) = delete;
  DiskStream& operator=(const DiskStream&) = delete;

  bool ready() const { return fd_ >= 0 && ::fcntl(fd_, F_GETPIPE_SZ) >= kPipeBytes; }
  const std::string& path() const { return path_; }

  // Takes everything the device wrote since the last look, once the device is closed: true when
  // no writer holds the stream open any more (the pipe is then at its end, not merely empty).
  bool takeClosedPart(std::vector<std::int16_t>& part) {
    std::vector<char> bytes;
    char buffer[65536];
    for (;;) {
      const ssize_t got = ::read(fd_, buffer, sizeof buffer);
      if (got > 0) {
        bytes.insert(bytes.end(), buffer, buffer + got);
        continue;
      }
      part.resize(bytes.size() / sizeof(std::int16_t));
      if (!part.empty()) std::memcpy(part.data(), bytes.data(), part.size() * sizeof(std::int16_t));
      return got == 0;
    }
  }

 private:
  static constexpr int kPipeBytes = 1 << 20;
  std::string path_;
  int fd_ = -1;
};

// What a script of tones left in SDL's disk driver's stream, with the moments of the changes,
// the stream in parts: one for each time the script looked at it while the device rested, and
// the last once the speaker was closed.
struct Recording {
  int rate = 0;
  Instant latency{0};
  Instant opened{0};
  SdlSpeaker::OpenedStream lastStream;
  int wakings = 0;
  std::vector<Instant> moments;
  std::vector<std::vector<std::int16_t>> parts;
  // Each part's square waves of the tones' amplitude.
  std::vector<std::vector<SquareWave>> waves;
  // The stream's length over the time it took: SDL's disk driver sleeps a little longer than a
  // buffer lasts, so its stream falls slowly behind the clock.
  double pace = 1;

  std::int64_t samplesIn(Instant t) const { return t.count() * rate / 1'000'000'000; }
};

// What a script may do beside playing tones: wait for the device to rest, and then take the part
// of the stream that ended with the rest.
struct Stage {
  ToneGenerator& tones;
  SdlSpeaker& speaker;
  std::function<void()> takeRestedPart;
};

// Plays `script` through SDL's disk driver against the real clock and reads the stream back.
Recording recordOnDisk(const std::function<void(Stage&)>& script) {
  // One stream a test and a process: ctest runs tests side by side, and other builds run them too.
  DiskStream stream(::testing::TempDir() + "korv-disk-audio-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                    std::to_string(::getpid()) + ".fifo");
  Recording recording;
  if (!stream.ready()) {
    ADD_FAILURE() << "no FIFO of 1 MiB at " << stream.path();
    return recording;
  }
  {
    RealToneClock clock;
    recording.opened = clock.now();
    auto speaker = SdlSpeaker::open(SdlDevice{"disk", stream.path().c_str()});
    if (speaker == nullptr) {
      ADD_FAILURE() << "the disk audio driver did not open " << stream.path();
      return recording;
    }
    recording.rate = speaker->sampleRate();
    recording.latency = speaker->latency();
    Tee tee(*speaker);
    {
      ToneGenerator tones(clock, tee);
      Stage stage{tones, *speaker, [&] {
                    EXPECT_TRUE(stream.takeClosedPart(recording.parts.emplace_back()))
                        << "the device still writes while it rests";
                  }};
      script(stage);
      tones.waitUntilQuiet();
    }
    EXPECT_TRUE(speaker->waitUntilRendered(std::chrono::seconds(5)));
    EXPECT_EQ(speaker->dropped(), 0);
    recording.lastStream = speaker->lastStream();
    recording.wakings = speaker->wakings();
    std::lock_guard held(clock);
    recording.moments = tee.moments;
  }
  EXPECT_TRUE(stream.takeClosedPart(recording.parts.emplace_back()));
  std::size_t samples = 0;
  for (const auto& part : recording.parts) {
    samples += part.size();
    recording.waves.push_back(findSquareWaves(part, ToneRenderer::kAmplitude));
  }
  recording.pace =
      static_cast<double>(samples) /
      static_cast<double>(recording.samplesIn(RealToneClock().now() - recording.opened));
  return recording;
}

// The threads of this process whose names SDL gave them (its audio thread, ALSA's device watcher).
std::vector<std::string> sdlThreads() {
  std::vector<std::string> names;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    if (name.starts_with("SDL")) names.push_back(name);
  }
  return names;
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
  const Recording r = recordOnDisk([](Stage& stage) {
    for (int pair = 0; pair < 6; ++pair) {
      stage.tones.playTone(pair < 3 ? 37 : 74, 0.5f);
      stage.tones.playTone(32767, 0.1f);
    }
  });
  const auto& moments = r.moments;
  ASSERT_EQ(moments.size(), 13u);
  ASSERT_EQ(r.waves.size(), 1u);
  const auto& waves = r.waves[0];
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
  RecordProperty("disk_pace_ppm", static_cast<int>(r.pace * 1e6));
  EXPECT_GE(late, 0);
}

// Where a stream that woke from a rest holds its first tone: the latency after the tone's moment,
// counted from the moment the callback filled the stream's first buffer, to the sample; at that
// first buffer when the opening took longer than the latency (a sanitizer's build on a busy
// machine), late by the excess. SDL writes silence until the device plays: the callback's part is
// the end of the stream.
void expectOnItsSampleAfterTheWaking(const Recording& r, const std::vector<std::int16_t>& part,
                                     const SquareWave& wave, Instant moment) {
  const SdlSpeaker::OpenedStream& stream = r.lastStream;
  const auto opening = std::chrono::duration_cast<std::chrono::microseconds>(stream.opening);
  ::testing::Test::RecordProperty("waking_us", static_cast<int>(opening.count()));
  const std::int64_t silenceFirst = static_cast<std::int64_t>(part.size()) - stream.rendered;
  ASSERT_GE(silenceFirst, 0);
  const std::int64_t due = r.samplesIn(moment + r.latency - stream.firstBuffer);
  EXPECT_NEAR(wave.from - silenceFirst, std::max<std::int64_t>(due, 0), 1);
}

// After a spell of silence the device rests: its stream ends (closed, not merely paused) and no
// thread of SDL's is left. The tone that wakes it opens it again and keeps its full length, on
// its exact sample after the waking, and the part of the stream before the rest holds the tone
// before it, whole, and the silence the device played until it rested.
TEST(DiskAudio, ATonePlaysWholeAfterTheRest) {
  std::vector<std::string> threadsAtRest;
  const Recording r = recordOnDisk([&](Stage& stage) {
    stage.tones.playTone(37, 1.0f);
    stage.tones.waitUntilQuiet();
    EXPECT_TRUE(stage.speaker.waitUntilResting(std::chrono::seconds(2)));
    threadsAtRest = sdlThreads();
    stage.takeRestedPart();
    stage.tones.playTone(74, 2.0f);
  });
  EXPECT_EQ(threadsAtRest, std::vector<std::string>{});
  EXPECT_EQ(r.wakings, 1);
  ASSERT_EQ(r.moments.size(), 4u);
  ASSERT_EQ(r.parts.size(), 2u);
  ASSERT_EQ(r.waves[0].size(), 1u);
  ASSERT_EQ(r.waves[1].size(), 1u);
  const std::int64_t fineTick = r.samplesIn(fineTickOffset(1));
  const SquareWave& before = r.waves[0][0];
  EXPECT_NEAR(before.to - before.from, r.samplesIn(r.moments[1] - r.moments[0]), fineTick);
  EXPECT_GE(static_cast<std::int64_t>(r.parts[0].size()) - before.to,
            r.samplesIn(SdlSpeaker::kQuietBeforeRest));
  const SquareWave& after = r.waves[1][0];
  EXPECT_NEAR(after.to - after.from, r.samplesIn(r.moments[3] - r.moments[2]), fineTick);
  expectFrequency(after, 16124.0, r.rate);
  expectOnItsSampleAfterTheWaking(r, r.parts[1], after, r.moments[2]);
}

// The bell rung while the device rests wakes it: its own softer wave of about 800 Hz sounds for
// its length in the woken stream, and the tone before the rest stays whole.
TEST(DiskAudio, TheBellWakesTheRestingDevice) {
  const Recording r = recordOnDisk([](Stage& stage) {
    stage.tones.playTone(37, 1.0f);
    stage.tones.waitUntilQuiet();
    EXPECT_TRUE(stage.speaker.waitUntilResting(std::chrono::seconds(2)));
    stage.takeRestedPart();
    stage.speaker.ring();
  });
  EXPECT_EQ(r.wakings, 1);
  ASSERT_EQ(r.parts.size(), 2u);
  ASSERT_EQ(r.waves[0].size(), 1u);
  EXPECT_TRUE(r.waves[0][0].clean);  // the tone, in its own amplitude
  const auto bells = findSquareWaves(r.parts[1], ToneRenderer::kBellAmplitude);
  ASSERT_EQ(bells.size(), 1u);
  const SquareWave& bell = bells[0];
  EXPECT_EQ(bell.to - bell.from, r.samplesIn(ToneRenderer::kBellLength));
  expectFrequency(bell, ToneRenderer::kBellDivisor, r.rate);
}

// Tones that come just before, while and just after the device goes to rest (the callback's
// pause, the keeper's closing, the closed device) all sound, whole and in order: none is lost
// to a device left resting, none cut short by a closing. The waits between the tones only spread
// them over the moments of the rest; the verdict comes from the stream.
TEST(DiskAudio, TonesAroundTheRestAllSound) {
  constexpr int kTones = 16;
  const Recording r = recordOnDisk([](Stage& stage) {
    for (int tone = 0; tone < kTones; ++tone) {
      stage.tones.playTone(74, 0.5f);
      stage.tones.waitUntilQuiet();
      const auto quiet = std::chrono::steady_clock::now();
      std::this_thread::sleep_until(quiet + SdlSpeaker::kQuietBeforeRest -
                                    std::chrono::milliseconds(20) +
                                    tone * std::chrono::milliseconds(4));
    }
  });
  ASSERT_EQ(r.moments.size(), 2u * kTones);
  ASSERT_EQ(r.waves.size(), 1u);
  ASSERT_EQ(r.waves[0].size(), static_cast<std::size_t>(kTones));
  const std::int64_t fineTick = r.samplesIn(fineTickOffset(1));
  for (int tone = 0; tone < kTones; ++tone) {
    SCOPED_TRACE(tone);
    const SquareWave& wave = r.waves[0][tone];
    EXPECT_NEAR(wave.to - wave.from, r.samplesIn(r.moments[2 * tone + 1] - r.moments[2 * tone]),
                fineTick);
    expectFrequency(wave, 16124.0, r.rate);
  }
  RecordProperty("wakings", r.wakings);
}

}  // namespace
}  // namespace korv::testing
