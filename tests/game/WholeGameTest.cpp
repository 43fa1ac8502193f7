#include <gtest/gtest.h>

#include <random>
#include <string>

#include "game/Frames.h"
#include "game/state/SheetGeometry.h"
#include "tests/game/GameRig.h"
#include "tests/game/ReferenceScorer.h"

namespace korv::testing {
namespace {

constexpr int kMiss = 16;    // a release row that hits nothing
constexpr int kStrike = 20;  // the head pin: ten at a full rack

// The pins of every ball a bowler threw, read back from the marks on the score sheet.
std::vector<int> ballsFromSheet(const GameRig& rig, int bowler) {
  std::vector<int> balls;
  int standing = 10;
  auto mark = [&](int frame, int slot) { return rig.charAt(markCell(bowler, frame, slot)); };
  auto read = [&](int frame, int slot) {
    const int code = mark(frame, slot);
    if (code == ' ') return;
    const int pins = code == 'X' ? 10 : code == '/' ? standing : code - '0';
    balls.push_back(pins);
    standing -= pins;
    if (standing == 0) standing = 10;
  };
  for (int frame = 1; frame <= 10; ++frame) {
    standing = 10;
    read(frame, 0);
    if (frame < 10 && mark(frame, 0) == 'X') continue;
    read(frame, 1);
  }
  read(10, 2);
  return balls;
}

// The tenth frame's three marks of bowler 0.
std::string tenthFrameMarks(const GameRig& rig) {
  const CursorPos first = markCell(0, 10, 0);
  return rig.rowText(first.row, first.col, markCell(0, 10, 2).col);
}

int panelTotal(const GameRig& rig, int bowler) {
  const CursorPos cell = totalCell(bowler);
  return std::stoi(rig.rowText(cell.row, cell.col, cell.col + 4));
}

class WholeGame : public ::testing::Test {
 protected:
  void play(const std::vector<std::string>& names, const std::vector<int>& rows) {
    rig.startLane(names);
    for (int row : rows) rig.releaseAtRow(row);
    playGame();
  }
  std::vector<int> repeat(int row, int count) { return std::vector<int>(count, row); }
  std::vector<int> then(std::vector<int> rows, const std::vector<int>& more) {
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
  }
  GameRig rig;
};

TEST_F(WholeGame, PerfectGameScoresThreeHundred) {
  play({"AL"}, repeat(kStrike, 12));
  const CursorPos total = totalCell(0);
  EXPECT_EQ(rig.rowText(total.row, total.col, total.col + 4), " 300 ");
  for (int frame = 1; frame <= 10; ++frame) {
    const Cell& first = rig.cellAt(markCell(0, frame, 0));
    EXPECT_EQ(first.code, 'X') << frame;
    EXPECT_EQ(first.fg, 2);
    EXPECT_EQ(first.bg, 0);
  }
  for (int slot : {1, 2}) {
    const Cell& bonus = rig.cellAt(markCell(0, 10, slot));
    EXPECT_EQ(bonus.code, 'X');
    EXPECT_EQ(bonus.fg, 0);  // the bonus marks stand in reverse
    EXPECT_EQ(bonus.bg, 2);
  }
  EXPECT_EQ(rig.keys.keysLeft(), 0u);
}

struct TenthFrame {
  const char* name;
  std::vector<int> rows;
  const char* marks;  // the tenth frame's three
  const char* message;
};

void PrintTo(const TenthFrame& c, std::ostream* out) {
  *out << c.name;
}

class TenthFrames : public WholeGame, public ::testing::WithParamInterface<TenthFrame> {};

// A strike earns two more balls and a spare one, each announced on row 20 for 1000 delay steps.
TEST_P(TenthFrames, BonusBallsAndTheirMessage) {
  const TenthFrame& c = GetParam();
  play({"AL"}, then(repeat(kMiss, 18), c.rows));
  EXPECT_EQ(tenthFrameMarks(rig), c.marks);
  if (*c.message) {
    ASSERT_EQ(rig.keys.pauses.size(), 1u);
    EXPECT_EQ(rig.keys.pauses[0].row20.substr(0, std::string(c.message).size()), c.message);
    EXPECT_EQ(rig.keys.pauses[0].length, std::chrono::milliseconds(1000));
  } else {
    EXPECT_TRUE(rig.keys.pauses.empty());
  }
  EXPECT_EQ(rig.rowText(20, 1, 29), std::string(29, ' '));  // the message is gone
  EXPECT_EQ(panelTotal(rig, 0), tenPinScore(ballsFromSheet(rig, 0)));
  EXPECT_EQ(rig.keys.keysLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    WholeGame, TenthFrames,
    ::testing::Values(
        TenthFrame{
            "StrikeThenStrikeAtANewRack", {kStrike, kStrike, 19}, "XX6", "TAKE TWO MORE BALLS, AL"},
        TenthFrame{
            "StrikeThenTheStandingPins", {kStrike, 18, kStrike}, "X3/", "TAKE TWO MORE BALLS, AL"},
        TenthFrame{"SpareThenAFullRack", {18, kStrike, kStrike}, "3/X", "TAKE ONE MORE BALL AL"},
        TenthFrame{"Open", {17, 17}, "10 ", ""}),
    [](const auto& param) { return std::string(param.param.name); });

// A key typed while the message stands waits, and releases the first bonus ball at once from row
// 24; the second goes at the ten pins it left.
TEST_F(WholeGame, KeyTypedDuringTheMessageReleasesTheFirstBonusBall) {
  rig.keys.onPause = [&] {
    rig.keys.type('K');
    rig.releaseAtRow(kStrike);  // the second bonus ball
  };
  rig.startLane({"AL"});
  for (int row : then(repeat(kMiss, 18), {kStrike})) rig.releaseAtRow(row);
  playGame();
  EXPECT_EQ(tenthFrameMarks(rig), "X0/");
  EXPECT_EQ(panelTotal(rig, 0), 20);
}

// A frame-by-frame scorer that shares nothing with the game agrees with the panel over many
// games of seeded random release rows, for one to four bowlers.
TEST(RandomGames, AgreeWithAReferenceScorer) {
  std::mt19937 random(20261222);
  std::uniform_int_distribution<int> anyRow(16, 24);
  const std::vector<std::string> names = {"ANN", "BO", "CY", "DEE"};
  for (int gameNumber = 0; gameNumber < 40; ++gameNumber) {
    const int bowlers = 1 + gameNumber % 4;
    SCOPED_TRACE(::testing::Message() << "game " << gameNumber << ", " << bowlers << " bowlers");
    GameRig rig;
    rig.startLane({names.begin(), names.begin() + bowlers});
    for (int ball = 0; ball < 21 * bowlers; ++ball) rig.releaseAtRow(anyRow(random));
    playGame();
    for (int b = 0; b < bowlers; ++b) {
      const int expected = tenPinScore(ballsFromSheet(rig, b));
      EXPECT_EQ(panelTotal(rig, b), expected) << "bowler " << b;
      EXPECT_EQ(game.totals[b], expected) << "bowler " << b;
    }
  }
}

// Each turn starts on a lane repainted in the bowler's colour with a full rack, and the bowlers'
// totals stay apart.
TEST_F(WholeGame, EachBowlerGetsAFreshLaneAndATotalOfTheirOwn) {
  int turnsChecked = 0;
  auto checkFreshLane = [&] {
    const int colour = bowlerColour(game.bowler);
    int pins = 0;
    for (int row = 16; row <= 24; ++row) {
      for (int col = 1; col <= 39; ++col) {
        const Cell& cell = rig.screen.cell(row, col);
        EXPECT_EQ(cell.bg, colour) << row << "," << col;
        if (cell.code == 234) ++pins;
      }
    }
    EXPECT_EQ(pins, 10);
    ++turnsChecked;
  };
  rig.startLane({"AL", "BO"});
  auto firstBallOfTurn = [&](int row) {
    rig.keys.typeWhen(
        [&, row, checked = false]() mutable {
          // The key is polled for during the previous ball's roll too: look once the ball aims.
          if (!checked && rig.aimingBallRow() != 0) {
            checkFreshLane();
            checked = true;
          }
          return rig.aimingBallRow() == row;
        },
        ScriptedKeys::character(' '));
  };
  for (int frame = 1; frame <= 10; ++frame) {
    firstBallOfTurn(17);  // AL: one pin, then through the gap
    rig.releaseAtRow(17);
    firstBallOfTurn(kStrike);  // BO: strikes
  }
  rig.releaseAtRow(kStrike);
  rig.releaseAtRow(kStrike);
  playGame();
  EXPECT_EQ(turnsChecked, 20);
  EXPECT_EQ(panelTotal(rig, 0), 10);
  EXPECT_EQ(panelTotal(rig, 1), 300);
  EXPECT_EQ(rig.keys.keysLeft(), 0u);
}

}  // namespace
}  // namespace korv::testing
