#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/state/GameState.h"
#include "scoring/Bonus.h"
#include "scoring/Scoring.h"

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

// The record as the frame loop and the pin action leave it after a ball: whose ball, its pins,
// the pins down in its rack and whether the rack was fresh.
struct Ball {
  int bowler;
  int pins;
  bool freshRack;
};

// The bowlers' totals after each ball, as applyBonus leaves them in the record.
std::vector<std::vector<int>> totalsAfter(const std::vector<Ball>& balls) {
  game = GameState{};
  std::array<int, kMaxBowlers> rackPins{};
  std::vector<std::vector<int>> totals;
  for (const Ball& ball : balls) {
    int& rack = rackPins[static_cast<std::size_t>(ball.bowler)];
    rack = ball.freshRack ? ball.pins : rack + ball.pins;
    game.bowler = ball.bowler;
    game.ballPins = ball.pins;
    game.rackPins = rack;
    game.freshRack = ball.freshRack;
    applyBonus();
    totals.emplace_back(game.totals.begin(), game.totals.begin() + 2);
  }
  game = GameState{};
  return totals;
}

constexpr bool kFresh = true;
constexpr bool kStanding = false;

// The worked sequences of one bowler: a ball counts at once, its bonus as the bonus balls come.
TEST(ApplyBonus, RunningTotalsOfOneBowler) {
  struct Sequence {
    const char* what;
    std::vector<Ball> balls;
    std::vector<int> totals;
  };
  const Sequence sequences[] = {
      {"strike, 3, 4", {{0, 10, kFresh}, {0, 3, kFresh}, {0, 4, kStanding}}, {10, 16, 24}},
      {"three strikes", {{0, 10, kFresh}, {0, 10, kFresh}, {0, 10, kFresh}}, {10, 30, 60}},
      {"spare, then 5", {{0, 3, kFresh}, {0, 7, kStanding}, {0, 5, kFresh}}, {3, 10, 20}},
      {"spare, then a strike", {{0, 3, kFresh}, {0, 7, kStanding}, {0, 10, kFresh}}, {3, 10, 30}},
      {"strike, then a spare, then 5",
       {{0, 10, kFresh}, {0, 4, kFresh}, {0, 6, kStanding}, {0, 5, kFresh}},
       {10, 18, 30, 40}},
  };
  for (const Sequence& c : sequences) {
    SCOPED_TRACE(c.what);
    std::vector<int> firstBowlers;
    for (const auto& totals : totalsAfter(c.balls)) firstBowlers.push_back(totals[0]);
    EXPECT_EQ(firstBowlers, c.totals);
  }
}

// Each bowler's total and bonus state are the bowler's own: a strike waiting for one bowler pays
// nothing on another's balls.
TEST(ApplyBonus, BowlersKeepTheirOwnBonus) {
  const std::vector<std::vector<int>> totals = totalsAfter({{0, 10, kFresh},
                                                            {1, 3, kFresh},
                                                            {1, 4, kStanding},
                                                            {0, 5, kFresh},
                                                            {0, 2, kStanding},
                                                            {1, 10, kFresh}});
  const std::vector<std::vector<int>> expected = {{10, 0}, {10, 3}, {10, 7},
                                                  {20, 7}, {24, 7}, {24, 17}};
  EXPECT_EQ(totals, expected);
}

}  // namespace
}  // namespace korv
