#include <gtest/gtest.h>

#include "tests/game/GameRig.h"

namespace korv::testing {
namespace {

constexpr int kMiss = 16;

class ProgramFlow : public ::testing::Test {
 protected:
  // Twenty balls that hit nothing: a whole game of one bowler.
  void missEveryBall() {
    for (int ball = 0; ball < 20; ++ball) rig.releaseAtRow(kMiss);
  }
  // A key whose only use is to look at the screen at the moment it is polled for.
  void typeLooking(char key, std::function<void()> look) {
    rig.keys.typeWhen(
        [look = std::move(look)] {
          look();
          return true;
        },
        ScriptedKeys::character(static_cast<std::uint8_t>(key)));
  }
  GameRig rig;
};

TEST_F(ProgramFlow, TitleAndQuestionsStandWhereTheyBelong) {
  rig.typeLine("5");
  typeLooking('1', [&] {
    EXPECT_EQ(rig.rowText(8, 12, 25), "KORVELLANDRIX!");
    EXPECT_EQ(rig.rowText(11, 1, 26), "ENTER SPEED (0-SPEED FREAK");
    EXPECT_EQ(rig.rowText(12, 1, 27), "1000-COFFEE BREAK TIME) ? 5");
    EXPECT_EQ(rig.rowText(13, 7, 30), "HOW MANY BOWLERS ?(1-4):");
    EXPECT_EQ(rig.screen.cell(8, 12).fg, 3);
    EXPECT_EQ(rig.screen.cell(8, 12).bg, 0);
  });
  typeLooking('A', [&] { EXPECT_EQ(rig.rowText(16, 8, 25), "BOWLER 1'S NAME:? "); });
  rig.keys.type('\r');
  missEveryBall();
  rig.answerPlayAgain('N');
  EXPECT_EQ(rig.runProgram(), 0);
  EXPECT_EQ(game.speed, 5);
  EXPECT_EQ(game.names[0], "A");
}

// Only "1" to "4" answer the bowler question, at once and without Enter; an Enter typed right
// after the count is the first name's whole line.
TEST_F(ProgramFlow, BowlerCountTakesOnlyOneToFour) {
  rig.typeLine("1");
  rig.keys.typeText("50");
  rig.keys.typeExtended(72);                                          // Up
  rig.keys.type(KeyPress{KeyPress::Kind::Keypad, '1', kNoModifier});  // End, with Num Lock off
  rig.keys.type('3');
  rig.keys.type('\r');
  rig.typeLine("  ALEXANDRIA  ");
  rig.typeLine("\"AL, JR\"");
  for (int ball = 0; ball < 60; ++ball) rig.releaseAtRow(kMiss);
  rig.answerPlayAgain('N');
  EXPECT_EQ(rig.runProgram(), 0);
  EXPECT_EQ(game.bowlerCount, 3);
  EXPECT_EQ(game.names[0], "");
  EXPECT_EQ(game.names[1], "ALEXANDR");
  EXPECT_EQ(game.names[2], "AL, JR");
}

// "Y" starts over from a fresh record with the questions again; Shift+Y gives "y", which ends.
TEST_F(ProgramFlow, PlayAgainOnlyOnCapitalY) {
  rig.answerSetup(1, {"AL"});
  missEveryBall();
  rig.answerPlayAgain(KeyPress{KeyPress::Kind::Letter, 'Y', kNoModifier});
  typeLooking('7', [&] {
    EXPECT_EQ(rig.rowText(8, 12, 25), "KORVELLANDRIX!");
    EXPECT_EQ(rig.rowText(1), std::string(40, ' '));  // the sheet is gone
    EXPECT_EQ(game.bowlerCount, 0);
    EXPECT_EQ(game.totals[0], 0);
    EXPECT_EQ(game.names[0], "");
  });
  rig.keys.type('\r');
  rig.keys.type('1');
  rig.typeLine("BO");
  missEveryBall();
  rig.answerPlayAgain(KeyPress{KeyPress::Kind::Letter, 'Y', kShift});
  EXPECT_EQ(rig.runProgram(), 0);
  EXPECT_EQ(game.speed, 7);
  EXPECT_EQ(game.names[0], "BO");
  EXPECT_EQ(rig.keys.keysLeft(), 0u);
}

// A key typed while the last ball's pins fall is waiting when the question comes, and answers it.
TEST_F(ProgramFlow, KeyTypedWhileTheLastPinsFallAnswersPlayAgain) {
  rig.answerSetup(1, {"AL"});
  for (int ball = 0; ball < 19; ++ball) rig.releaseAtRow(kMiss);
  rig.releaseAtRow(18);
  rig.speaker.onSound = [&](std::uint16_t divisor) {
    if (divisor == 1193180 / 74 && game.frame == 10 && rig.keys.keysLeft() == 0)
      rig.answerPlayAgain('N');
  };
  EXPECT_EQ(rig.runProgram(), 0);
  EXPECT_EQ(rig.keys.keysLeft(), 0u);
  EXPECT_EQ(rig.rowText(16, 10, 27), "PLAY AGAIN? Y OR N");
  EXPECT_EQ(rig.screen.cell(16, 10).fg, 0);  // in the last ball's colours, over its lane
  EXPECT_EQ(rig.screen.cell(16, 10).bg, 2);
}

}  // namespace
}  // namespace korv::testing
