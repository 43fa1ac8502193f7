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

// Watches the aiming ball at every poll (of the aim and of its delay; the ball moves only between
// polls): the moments at which it shows on a new row.
class AimWatch {
 public:
  explicit AimWatch(GameRig& rig) : rig_(rig) {
    rig_.keys.onPoll = [this] {
      const int row = rig_.aimingBallRow();
      if (row != 0 && row != lastRow_) {
        times.push_back(rig_.time.now());
        rows.push_back(row);
      }
      lastRow_ = row;
    };
  }
  ~AimWatch() { rig_.keys.onPoll = nullptr; }
  // The key that releases the ball comes at the poll after its `moves`-th move.
  void releaseAfter(std::size_t moves) {
    rig_.keys.typeWhen([this, moves] { return times.size() >= moves; },
                       ScriptedKeys::character(' '));
  }
  // The length of each step: from one move to the next.
  std::vector<Instant> steps() const {
    std::vector<Instant> lengths;
    for (std::size_t i = 1; i < times.size(); ++i) lengths.push_back(times[i] - times[i - 1]);
    return lengths;
  }
  std::vector<Instant> times;
  std::vector<int> rows;

 private:
  GameRig& rig_;
  int lastRow_ = 0;
};

// The ball first shows on row 23, climbs to 16, turns, falls to 24 and turns again.
TEST_F(Delivery, AimingBallSweepsTheLeftEdge) {
  AimWatch watch(rig);
  watch.releaseAfter(19);
  game.ballSlot = 0;
  newRackBall();
  const std::vector<int> expected = {23, 22, 21, 20, 19, 18, 17, 16, 17, 18,
                                     19, 20, 21, 22, 23, 24, 23, 22, 21};
  EXPECT_EQ(watch.rows, expected);
  EXPECT_EQ(game.ballRow, 21);
}

// Each aiming step waits `speed` delay steps of one millisecond, and never less than one: at speed
// 0 the aim does not spin.
TEST_F(Delivery, AimingStepIsTheSpeedInMillisecondsAndAtLeastOne) {
  struct Case {
    float speed;
    long millis;
  };
  for (const Case c :
       {Case{250, 250}, Case{2, 2}, Case{1, 1}, Case{0.9f, 1}, Case{0, 1}, Case{-40, 1}}) {
    SCOPED_TRACE(c.speed);
    rig.startLane({"AL"});
    game.speed = c.speed;
    AimWatch watch(rig);
    watch.releaseAfter(12);
    game.ballSlot = 0;
    newRackBall();
    EXPECT_EQ(watch.steps(), std::vector<Instant>(11, std::chrono::milliseconds(c.millis)));
    rig.tones.silence();
  }
}

// At speed 0, keys that the poll drops, typed in the middle of aiming steps, leave every step its
// full length; a key that the poll reports, typed in the middle of a step, releases the ball at
// once from the row it shows.
TEST_F(Delivery, OnlyAReportedKeyEndsAnAimingStep) {
  using std::chrono::microseconds;
  game.speed = 0;
  const Instant start = rig.time.now();
  const KeyPress capsLock{KeyPress::Kind::CapsLock, 0, 0};
  rig.keys.typeAt(start + microseconds(3500), KeyPress{KeyPress::Kind::Break, 0, kCtrl})
      .typeAt(start + microseconds(6500), capsLock)
      .typeAt(start + microseconds(6600), capsLock)
      .typeAt(start + microseconds(9500), ScriptedKeys::character(253));
  const Instant typed = start + microseconds(11500);
  rig.keys.typeAt(typed, ScriptedKeys::character('A'));
  AimWatch watch(rig);
  Instant rollStart{};
  rig.speaker.onSound = [&](std::uint16_t) {
    if (rollStart == Instant{}) rollStart = rig.time.now();
  };
  game.ballSlot = 0;
  newRackBall();
  // The ball showed on rows 23 to 16, then 17 to 20, one millisecond each, and left from row 20.
  EXPECT_EQ(watch.steps(), std::vector<Instant>(11, std::chrono::milliseconds(1)));
  EXPECT_EQ(watch.times.back(), start + std::chrono::milliseconds(11));
  EXPECT_EQ(game.ballRow, 20);
  EXPECT_EQ(rollStart, typed + fineTickOffset(1));
  EXPECT_EQ(game.ballPins, 10);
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
