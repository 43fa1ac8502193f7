#include <gtest/gtest.h>

#include <vector>

#include "scoring/Bonus.h"

namespace korv {
namespace {

using enum BonusState;

struct Case {
  BonusState before;
  int ballPins;
  int rackPins;
  bool freshRack;
  BonusStep expected;
};

// Every state against the outcomes it tells apart: a ten-pin ball, a cleared rack (fresh or
// not), and a ball that leaves pins standing.
TEST(BonusRule, EveryStateAndOutcome) {
  const std::vector<Case> cases = {
      {Open, 10, 10, true, {0, StrikePending}},
      {Open, 7, 10, false, {0, SparePending}},
      {Open, 10, 10, false, {0, SparePending}},  // ten at the standing pins is a spare
      {Open, 4, 4, true, {0, Open}},
      {Open, 0, 6, false, {0, Open}},
      {StrikePending, 10, 10, true, {10, DoublePending}},
      {StrikePending, 3, 3, true, {3, StrikeOneLeft}},
      {StrikePending, 0, 0, true, {0, StrikeOneLeft}},
      {DoublePending, 10, 10, true, {20, DoublePending}},
      {DoublePending, 6, 6, true, {12, StrikeOneLeft}},
      {StrikeOneLeft, 4, 10, false, {4, SparePending}},  // looks at the rack, not the ball
      {StrikeOneLeft, 4, 7, false, {4, Open}},
      {StrikeOneLeft, 10, 10, false, {10, SparePending}},
      {SparePending, 10, 10, true, {10, StrikePending}},
      {SparePending, 5, 5, true, {5, Open}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "state " << static_cast<int>(c.before) << ", ball " << c.ballPins << ", rack "
                 << c.rackPins << ", fresh " << c.freshRack);
    EXPECT_EQ(bonusAfterBall(c.before, c.ballPins, c.rackPins, c.freshRack), c.expected);
  }
}

struct Ball {
  int pins;
  bool freshRack;
  int rackPins;
};

// Running totals of a run of balls, as the panel shows them after each.
std::vector<int> totalsAfter(const std::vector<Ball>& balls) {
  BonusState state = Open;
  int total = 0;
  std::vector<int> totals;
  for (const Ball& ball : balls) {
    const BonusStep step = bonusAfterBall(state, ball.pins, ball.rackPins, ball.freshRack);
    total += ball.pins + step.extra;
    state = step.next;
    totals.push_back(total);
  }
  return totals;
}

TEST(BonusRule, WorkedSequences) {
  EXPECT_EQ(totalsAfter({{10, true, 10}, {3, true, 3}, {4, false, 7}}),
            (std::vector<int>{10, 16, 24}));
  EXPECT_EQ(totalsAfter({{10, true, 10}, {10, true, 10}, {10, true, 10}}),
            (std::vector<int>{10, 30, 60}));
  EXPECT_EQ(totalsAfter({{3, true, 3}, {7, false, 10}, {5, true, 5}}),
            (std::vector<int>{3, 10, 20}));
  // A strike after a spare adds 20 for that ball.
  EXPECT_EQ(totalsAfter({{3, true, 3}, {7, false, 10}, {10, true, 10}}),
            (std::vector<int>{3, 10, 30}));
}

}  // namespace
}  // namespace korv
