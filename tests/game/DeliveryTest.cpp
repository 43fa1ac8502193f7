#include <gtest/gtest.h>

#include "game/Frames.h"
#include "game/state/SheetGeometry.h"
#include "lane/Delivery.h"
#include "tests/game/GameRig.h"

namespace korv::testing {
namespace {

class Delivery : public ::testing::Test {
 protected:
  void SetUp() override { rig.startLane({"AL"}); }
  // A ball at a full rack in the first slot, released on `row`.
  void firstBallAt(int row) {
    rig.releaseAtRow(row);
    game.ballSlot = 0;
    newRackBall();
  }
  void secondBallAt(int row) {
    rig.releaseAtRow(row);
    game.ballSlot = 1;
    nextBall();
  }
  // The mark of bowler 0's ball in `slot` of frame 1.
  const Cell& markOf(int slot) const { return rig.cellAt(markCell(0, 1, slot)); }
  GameRig rig;
};

TEST_F(Delivery, PinsAtAFullRackByReleaseRow) {
  struct Case {
    int row;
    int pins;
    char mark;
  };
  const Case cases[] = {{16, 0, '0'}, {17, 1, '1'}, {18, 3, '3'}, {19, 6, '6'}, {20, 10, 'X'},
                        {21, 6, '6'}, {22, 3, '3'}, {23, 1, '1'}, {24, 0, '0'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "release row " << c.row);
    rig.startLane({"AL"});
    firstBallAt(c.row);
    EXPECT_EQ(game.ballRow, c.row);
    EXPECT_EQ(game.ballPins, c.pins);
    EXPECT_EQ(game.rackPins, c.pins);
    EXPECT_EQ(markOf(0).code, c.mark);
    EXPECT_EQ(markOf(0).fg, 2);  // the first mark in the bowler's colour on black
    EXPECT_EQ(markOf(0).bg, 0);
    EXPECT_EQ(rig.screen.charAt(c.row, 39), ' ');  // the ball has left the lane
  }
}

struct SecondBall {
  int first;
  int second;
  int firstPins;
  int secondPins;
  char mark;
};

// A case is named by its release rows: Row18ThenRow20.
std::string nameOf(const SecondBall& c) {
  return "Row" + std::to_string(c.first) + "ThenRow" + std::to_string(c.second);
}
void PrintTo(const SecondBall& c, std::ostream* out) {
  *out << nameOf(c);
}

class SecondBalls : public Delivery, public ::testing::WithParamInterface<SecondBall> {};

// The chains stop at the gaps the first ball left; a cleared rack is a spare in reverse colours.
TEST_P(SecondBalls, FallByTheStandingPins) {
  const SecondBall& c = GetParam();
  firstBallAt(c.first);
  EXPECT_EQ(game.ballPins, c.firstPins);
  secondBallAt(c.second);
  EXPECT_EQ(game.ballPins, c.secondPins);
  EXPECT_EQ(game.rackPins, c.firstPins + c.secondPins);
  EXPECT_EQ(markOf(1).code, c.mark);
  EXPECT_EQ(markOf(1).fg, 0);
  EXPECT_EQ(markOf(1).bg, 2);
}

INSTANTIATE_TEST_SUITE_P(Delivery, SecondBalls,
                         ::testing::Values(SecondBall{18, 20, 3, 7, '/'},
                                           SecondBall{19, 20, 6, 4, '/'},
                                           SecondBall{19, 19, 6, 0, '0'},  // through the gap
                                           SecondBall{17, 17, 1, 0, '0'},
                                           SecondBall{22, 20, 3, 7, '/'}),
                         [](const auto& param) { return nameOf(param.param); });

// The ball first shows on row 23, climbs to 16, turns, falls to 24 and turns again.
TEST_F(Delivery, AimingBallSweepsTheLeftEdge) {
  std::vector<int> rows;
  rig.keys.typeWhen(
      [&] {
        rows.push_back(rig.aimingBallRow());
        return rows.size() == 20;
      },
      ScriptedKeys::character(' '));
  game.ballSlot = 0;
  newRackBall();
  const std::vector<int> expected = {0,  23, 22, 21, 20, 19, 18, 17, 16, 17,
                                     18, 19, 20, 21, 22, 23, 24, 23, 22, 21};
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(game.ballRow, 21);
}

// Each aiming step waits `speed` delay steps of one millisecond.
TEST_F(Delivery, AimingDelayIsTheSpeedInMilliseconds) {
  game.speed = 250;
  std::vector<Instant> times;
  rig.keys.typeWhen(
      [&] {
        times.push_back(rig.time.now());
        return times.size() == 4;
      },
      ScriptedKeys::character(' '));
  game.ballSlot = 0;
  newRackBall();
  EXPECT_EQ(times[2] - times[1], std::chrono::milliseconds(250));
  EXPECT_EQ(times[3] - times[2], std::chrono::milliseconds(250));
}

// A key that comes during the aiming delay ends it at once, and the ball goes from the row it
// stands on, so that no speed, however large, can hang the game.
TEST_F(Delivery, KeyEndsTheAimingDelayEarly) {
  game.speed = 1e30f;
  const Instant typed = rig.time.now() + std::chrono::seconds(5);
  rig.keys.typeAt(typed, ScriptedKeys::character(' '));
  rig.speaker.onSound = [&](std::uint16_t) {
    EXPECT_EQ(rig.time.now(), typed + fineTickOffset(1));  // the roll starts at once
    rig.speaker.onSound = nullptr;
  };
  game.ballSlot = 0;
  newRackBall();
  EXPECT_EQ(game.ballRow, 23);
  EXPECT_EQ(game.ballPins, 1);
}

TEST_F(Delivery, KeyTypedAheadReleasesAtOnceFromTheBottomRow) {
  rig.keys.type('A');
  game.ballSlot = 0;
  newRackBall();
  EXPECT_EQ(game.ballRow, 24);
  EXPECT_EQ(game.ballPins, 0);
  EXPECT_EQ(markOf(0).code, '0');
}

// The roll is paced by its tone pairs alone: 19 fine ticks a column after the first two calls,
// and one more pair for every pin that falls in a chain.
TEST_F(Delivery, RollTakesItsTonePairs) {
  struct Case {
    int row;
    long chainPins;
  };
  for (const Case c : {Case{16, 0}, Case{18, 2}, Case{20, 8}}) {
    SCOPED_TRACE(c.row);
    rig.startLane({"AL"});
    rig.releaseAtRow(c.row);
    Instant released{};
    rig.speaker.onSound = [&](std::uint16_t) {
      if (released == Instant{}) released = rig.time.now();
    };
    game.ballSlot = 0;
    newRackBall();
    rig.speaker.onSound = nullptr;
    // The first tone sounds one fine tick after the clock starts; the last call returns when the
    // tone before it has one fine tick left.
    EXPECT_EQ(GameRig::fineTicksIn(rig.time.now() - released) + 1, 608 + 19 * c.chainPins);
    rig.tones.silence();
  }
}

// "]" freezes the rolling ball until the next key, which is consumed and changes nothing.
TEST_F(Delivery, PauseHoldsTheBallUntilTheNextKey) {
  rig.releaseAtRow(20);
  rig.keys.typeWhen([&] { return rig.screen.charAt(20, 10) == 'O'; }, ScriptedKeys::character(']'));
  const Instant resume = rig.time.now() + std::chrono::seconds(30);
  int ballColAtResume = 0;
  rig.keys.typeAt(resume, ScriptedKeys::character('Z'));
  rig.keys.typeWhen(
      [&] {
        ballColAtResume = game.ballCol;
        return true;
      },
      ScriptedKeys::character('Q'));
  game.ballSlot = 0;
  newRackBall();
  EXPECT_GT(rig.time.now(), resume);
  EXPECT_EQ(ballColAtResume, 11);  // "Z" ended the pause; the roll went on from column 10
  EXPECT_EQ(game.ballPins, 10);
  EXPECT_EQ(rig.keys.keysLeft(), 0u);  // "Q", typed during the roll, was taken and ignored
}

// Keys typed while the pins fall stay waiting and release the next ball at once from row 24.
TEST_F(Delivery, KeysTypedDuringThePinActionWait) {
  rig.releaseAtRow(20);
  bool typed = false;
  rig.speaker.onSound = [&](std::uint16_t divisor) {
    if (divisor == 1193180 / 74 && !typed) {
      rig.keys.type('K');
      typed = true;
    }
  };
  game.ballSlot = 0;
  newRackBall();
  rig.speaker.onSound = nullptr;
  ASSERT_TRUE(typed);
  EXPECT_EQ(rig.keys.keysLeft(), 1u);
  game.frame = 2;
  game.ballSlot = 0;
  newRackBall();
  EXPECT_EQ(game.ballRow, 24);
  EXPECT_EQ(rig.charAt(markCell(0, 2, 0)), '0');
}

}  // namespace
}  // namespace korv::testing
