#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "console/ToneGenerator.h"
#include "host/web/PageToneClock.h"
#include "tests/web/FakePage.h"

namespace korv::testing {
namespace {

constexpr std::uint16_t k37Hz = 1193180 / 37;
constexpr std::uint16_t k32767Hz = 1193180 / 32767;

// A speaker that notes each change with the page's time at which it was told of it.
class NotingSpeaker : public Speaker {
 public:
  struct Change {
    std::optional<std::uint16_t> divisor;  // none: off
    Instant at;
    Instant told;
  };
  explicit NotingSpeaker(FakePage& page) : page_(page) {}
  void sound(std::uint16_t divisor, Instant at) override {
    changes.push_back({divisor, at, page_.now()});
  }
  void off(Instant at) override { changes.push_back({std::nullopt, at, page_.now()}); }
  std::vector<Change> changes;

 private:
  FakePage& page_;
};

class PageTones : public ::testing::Test {
 protected:
  // Whole fine ticks from the clock's start at time 0.
  static long fineTicksAt(Instant t) {
    return std::lround(static_cast<double>(t.count()) * 1193180.0 / 2048e9);
  }
  long fineTick() { return fineTicksAt(page.now()); }

  FakePage page;
  web::PageWaits waits{page};
  web::PageToneClock clock{waits};
  NotingSpeaker speaker{page};
  ToneGenerator tones{clock, speaker};

  void SetUp() override { waits.add(clock); }
};

// The game's pairs, paced by the page's clock, return as the tone generator's table has them,
// and a roll of 33 pairs gives the browser one turn a call that waits: none spins.
TEST_F(PageTones, PairsKeepThePacingTableWithOneTurnAWait) {
  std::vector<long> returnedAt;
  for (int pair = 0; pair < 33; ++pair) {
    tones.playTone(37, 0.5f);
    returnedAt.push_back(fineTick());
    tones.playTone(32767, 0.1f);
    returnedAt.push_back(fineTick());
  }
  EXPECT_EQ(std::vector<long>(returnedAt.begin(), returnedAt.begin() + 6),
            (std::vector<long>{0, 0, 16, 19, 35, 38}));
  EXPECT_EQ(returnedAt.back(), 19 * 32);
  EXPECT_EQ(page.turns().size(), 64u);
}

// While the pacing wait sleeps, the speaker already knows the tones it covers, each at its own
// fine tick; the tones after the last call play out in the page's later waits, on time.
TEST_F(PageTones, TheSpeakerHearsEveryChangeByItsMomentOnTheTickGrid) {
  for (int pair = 0; pair < 3; ++pair) {
    tones.playTone(37, 0.5f);
    tones.playTone(32767, 0.1f);
  }
  waits.waitUntil(std::chrono::seconds(1), nullptr);

  const std::vector<long> ticks = {1, 17, 20, 36, 39, 55, 58};
  ASSERT_EQ(speaker.changes.size(), ticks.size());
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& change = speaker.changes[i];
    EXPECT_EQ(change.at, fineTickOffset(ticks[i]));
    EXPECT_LE(change.told, change.at);
    EXPECT_EQ(change.divisor, i == ticks.size() - 1 ? std::nullopt
                              : i % 2 == 0          ? std::optional(k37Hz)
                                                    : std::optional(k32767Hz));
  }
}

// A page held up in the background for a second does not fire the missed ticks in a burst: the
// tone that was sounding keeps the rest of its length after the stall.
TEST_F(PageTones, AStalledPageResumesTheTicksFromThePresent) {
  tones.playTone(37, 1);  // 33 fine ticks
  waits.waitUntil(fineTickOffset(10), nullptr);
  page.oversleepNextTurn(std::chrono::seconds(1));
  waits.waitUntil(std::chrono::seconds(3), nullptr);

  ASSERT_EQ(speaker.changes.size(), 2u);
  const Instant stallEnded = std::chrono::seconds(1) + fineTickOffset(11);
  EXPECT_GE(speaker.changes[1].at - stallEnded, fineTickOffset(21));
  EXPECT_LE(speaker.changes[1].at - stallEnded, fineTickOffset(23));
}

}  // namespace
}  // namespace korv::testing
