#include <vector>

#include "tests/console/tones/ToneFixture.h"

namespace korv::testing {
namespace {

using Pacing = ToneFixture;

// The game's pairs from a silent speaker: the first two calls return at once, every later one
// when the tone two ahead of it has one fine tick left; the tones follow each other without gaps.
TEST_F(Pacing, GamePairsFromSilenceFollowThePacingTable) {
  std::vector<long> returnedAt;
  for (int pair = 0; pair < 3; ++pair) {
    tones.playTone(37, 0.5f);
    returnedAt.push_back(fineTick());
    tones.playTone(32767, 0.1f);
    returnedAt.push_back(fineTick());
  }
  EXPECT_EQ(returnedAt, (std::vector<long>{0, 0, 16, 19, 35, 38}));

  tones.waitUntilQuiet();
  EXPECT_EQ(speaker.intervals(), (std::vector<Interval>{{k37Hz, 1, 17},
                                                        {k32767Hz, 17, 20},
                                                        {k37Hz, 20, 36},
                                                        {k32767Hz, 36, 39},
                                                        {k37Hz, 39, 55},
                                                        {k32767Hz, 55, 58}}));
  EXPECT_FALSE(speaker.on());
  EXPECT_EQ(speaker.changes().back().fineTick, 58);
}

// A whole roll (33 pairs of 37 Hz, then 8 of 74 Hz for the chain pins) settles at 19 fine ticks a
// pair, so its last call returns at fine tick 760.
TEST_F(Pacing, ARollCostsNineteenFineTicksAPair) {
  std::vector<long> pairEnds;
  for (int pair = 0; pair < 41; ++pair) {
    tones.playTone(pair < 33 ? 37 : 74, 0.5f);
    tones.playTone(32767, 0.1f);
    pairEnds.push_back(fineTick());
  }
  for (std::size_t pair = 1; pair < pairEnds.size(); ++pair) {
    EXPECT_EQ(pairEnds[pair] - pairEnds[pair - 1], 19) << "pair " << pair;
  }
  EXPECT_EQ(pairEnds.back(), 760);

  tones.waitUntilQuiet();
  const auto sounds = speaker.intervals();
  ASSERT_EQ(sounds.size(), 82u);
  for (std::size_t i = 1; i < sounds.size(); ++i) EXPECT_EQ(sounds[i].from, sounds[i - 1].to);
  EXPECT_EQ(sounds[66].divisor, k74Hz);
}

// Keys waited for meanwhile move the same time, so tones play out while the game waits for one.
TEST_F(Pacing, TonesPlayOutWhileTimeMovesElsewhere) {
  tones.playTone(74, 1);
  time.advanceBy(std::chrono::milliseconds(100));
  EXPECT_EQ(speaker.intervals(), (std::vector<Interval>{{k74Hz, 1, 34}}));
  EXPECT_FALSE(clock.running());
}

}  // namespace
}  // namespace korv::testing
