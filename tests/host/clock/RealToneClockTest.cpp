#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "console/ToneGenerator.h"
#include "host/clock/RealToneClock.h"

namespace korv {
namespace {

using std::chrono::milliseconds;

// Holds the clock's own thread up for `length`, as a busy machine may: the fault the catch-up is
// tested against. It needs real time to pass, so it waits to a deadline on the monotonic clock.
void stallClockThread(Instant length) {
  std::this_thread::sleep_until(std::chrono::steady_clock::now() + length);
}

// Writes down each change with the clock's due time; called with the clock held.
class TimedSpeaker : public Speaker {
 public:
  struct Change {
    std::uint16_t divisor;  // 0: off
    Instant at;
  };
  void sound(std::uint16_t divisor, Instant at) override {
    changes.push_back({divisor, at});
    if (changes.size() == stallAtChange) stallClockThread(stall);
  }
  void off(Instant at) override { changes.push_back({0, at}); }
  std::vector<Change> changes;
  std::size_t stallAtChange = 0;
  Instant stall{0};
};

// Fine ticks as a sink sees them, with a stall of the clock's thread at chosen ticks.
class StallingSink : public FineTickSink {
 public:
  StallingSink(RealToneClock& clock, long lastTick) : clock_(clock), lastTick_(lastTick) {}
  void stallAt(long tick, Instant length) { stalls_.push_back({tick, length}); }

  void fineTick(Instant tickTime) override {
    dueTimes.push_back(tickTime);
    const long tick = static_cast<long>(dueTimes.size());
    for (const Stall& stall : stalls_) {
      if (stall.tick == tick) stallClockThread(stall.length);
    }
    if (tick == lastTick_) clock_.stop();
  }
  std::int64_t ticksToGo() const {
    return std::max(lastTick_ - static_cast<long>(dueTimes.size()), 0L);
  }

  std::vector<Instant> dueTimes;

 private:
  struct Stall {
    long tick;
    Instant length;
  };
  RealToneClock& clock_;
  long lastTick_;
  std::vector<Stall> stalls_;
};

// Due times from tick `from` to tick `to` (1-based) lie on one grid of fine ticks.
void expectOneGrid(const std::vector<Instant>& due, long from, long to) {
  for (long k = from + 1; k <= to; ++k) {
    EXPECT_EQ(due[k - 1] - due[from - 1], fineTickOffset(k) - fineTickOffset(from)) << "tick " << k;
  }
}

// The game's pairs on the real clock keep the pacing table: tones start on exact fine ticks of
// one grid, the last call cannot return before its fine tick, and the speaker goes off at 58.
TEST(RealToneClock, GamePairsKeepThePacingTable) {
  RealToneClock clock;
  TimedSpeaker speaker;
  ToneGenerator tones(clock, speaker);
  const Instant before = clock.now();
  for (int pair = 0; pair < 3; ++pair) {
    tones.playTone(37, 0.5f);
    tones.playTone(32767, 0.1f);
  }
  const Instant returned = clock.now();
  tones.waitUntilQuiet();

  std::lock_guard held(clock);
  ASSERT_EQ(speaker.changes.size(), 7u);
  const long startTicks[] = {1, 17, 20, 36, 39, 55, 58};
  for (std::size_t i = 0; i < speaker.changes.size(); ++i) {
    EXPECT_EQ(speaker.changes[i].divisor, i == 6 ? 0 : (i % 2 == 0 ? 32248 : 36));
    EXPECT_EQ(speaker.changes[i].at - speaker.changes[0].at,
              fineTickOffset(startTicks[i]) - fineTickOffset(1));
  }
  EXPECT_GE(returned - before, fineTickOffset(38));
}

// After the clock's thread stalled for many fine ticks, the caught-up ticks still give the
// waiting caller its turn at the tick that frees it: the tones stay on the pacing table's grid,
// with no gap and no restart.
TEST(RealToneClock, CatchingUpKeepsThePacing) {
  RealToneClock clock;
  TimedSpeaker speaker;
  speaker.stallAtChange = 3;
  speaker.stall = milliseconds(40);
  ToneGenerator tones(clock, speaker);
  constexpr int kPairs = 10;
  for (int pair = 0; pair < kPairs; ++pair) {
    tones.playTone(37, 0.5f);
    tones.playTone(32767, 0.1f);
  }
  tones.waitUntilQuiet();

  std::lock_guard held(clock);
  ASSERT_EQ(speaker.changes.size(), 2u * kPairs + 1);
  long tick = 1;
  for (std::size_t i = 0; i < speaker.changes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(speaker.changes[i].divisor, i == 2 * kPairs ? 0 : (i % 2 == 0 ? 32248 : 36));
    EXPECT_EQ(speaker.changes[i].at - speaker.changes[0].at,
              fineTickOffset(tick) - fineTickOffset(1));
    tick += i % 2 == 0 ? 16 : 3;
  }
}

// Late ticks are taken at once on their own grid; after a long stall the grid starts afresh.
TEST(RealToneClock, CatchesUpAfterALateWakeUpAndReanchorsAfterAStall) {
  RealToneClock clock;
  StallingSink sink(clock, 60);
  sink.stallAt(5, milliseconds(20));
  sink.stallAt(30, FineTickRun::kLongestCatchUp + milliseconds(100));
  {
    ToneClock::Hold held(clock);
    clock.start(sink);
    clock.waitUntil(held, [&] { return sink.ticksToGo(); });
  }
  std::lock_guard held(clock);
  ASSERT_EQ(sink.dueTimes.size(), 60u);
  expectOneGrid(sink.dueTimes, 1, 30);
  expectOneGrid(sink.dueTimes, 31, 60);
  EXPECT_GT(sink.dueTimes[30] - sink.dueTimes[29], milliseconds(150));
}

// Tones started, cut off and restarted from the caller's thread while the clock's thread takes
// ticks: the state stays consistent (and the thread sanitizer sees no race).
TEST(RealToneClock, SilenceAndRestartWhileTicking) {
  RealToneClock clock;
  TimedSpeaker speaker;
  ToneGenerator tones(clock, speaker);
  for (int round = 0; round < 20; ++round) {
    tones.playTone(37, 0.5f);
    tones.playTone(32767, 0.1f);
    tones.playTone(74, 0.5f);
    tones.silence();
  }
  tones.playTone(74, 0.1f);
  tones.waitUntilQuiet();
  std::lock_guard held(clock);
  ASSERT_GE(speaker.changes.size(), 2u);
  EXPECT_EQ(speaker.changes.back().divisor, 0);
  EXPECT_EQ(speaker.changes.back().at - speaker.changes[speaker.changes.size() - 2].at,
            fineTickOffset(4) - fineTickOffset(1));
}

}  // namespace
}  // namespace korv
