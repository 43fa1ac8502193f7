// The final score sheet that runGame hands a host: read from the screen as the game leaves it,
// before the end clears the screen back to the 80-column mode, and only after a normal end.
#include "host/run/FinalSheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/run/RunGame.h"
#include "tests/fakes/ManualTime.h"
#include "tests/fakes/ManualToneClock.h"
#include "tests/fakes/RecordingDisplay.h"
#include "tests/fakes/ScriptedKeys.h"

namespace korv::testing {
namespace {

constexpr DisplayStart kStart{80, 1, 1};  // as a terminal starts: the end clears the screen
constexpr int kStrikeRow = 20;
constexpr int kMissRow = 16;

class QuietSpeaker : public Speaker {
 public:
  void sound(std::uint16_t, Instant) override {}
  void off(Instant) override {}
};

class FinalSheetTest : public ::testing::Test {
 protected:
  // The game's record, as at the start of a program.
  void SetUp() override { game = GameState{}; }
  void answerSetup(const std::vector<std::string>& names) {
    keys.typeText("1\r");
    keys.type(static_cast<char>('0' + names.size()));
    for (const std::string& name : names) keys.typeText(name + "\r");
  }
  void releaseAt(int row) {
    keys.typeWhen([this, row] { return display.at(row, 1).code == 'O'; },
                  ScriptedKeys::character(' '));
  }
  int run() { return runGame({display, kStart, keys, toneClock, speaker}, &sheet); }

  ManualTime time;
  RecordingDisplay display{kStart};
  ScriptedKeys keys{time};
  ManualToneClock toneClock{time};
  QuietSpeaker speaker;
  std::vector<Text> sheet;
};

// ANN strikes every ball, BOB misses every ball; "N" at the play-again question ends the game.
TEST_F(FinalSheetTest, NamesMarksAndTotalsAfterANormalEnd) {
  answerSetup({"ANN", "BOB"});
  for (int frame = 1; frame <= 10; ++frame) {
    for (int ball = 0; ball < (frame < 10 ? 1 : 3); ++ball) releaseAt(kStrikeRow);
    for (int ball = 0; ball < 2; ++ball) releaseAt(kMissRow);
  }
  keys.typeWhen([this] { return display.rowText(16).find("PLAY AGAIN? Y OR N") != Text::npos; },
                ScriptedKeys::character('N'));
  EXPECT_EQ(run(), 0);
  const std::vector<Text> expected = {
      "          1  2  3  4  5  6  7  8  9  10",
      "ANN      X \xb3X \xb3X \xb3X \xb3X \xb3X \xb3X \xb3X \xb3X \xb3XXX   300",
      "BOB      00\xb3"
      "00\xb3"
      "00\xb3"
      "00\xb3"
      "00\xb3"
      "00\xb3"
      "00\xb3"
      "00\xb3"
      "00\xb3"
      "00      0",
  };
  EXPECT_EQ(sheet, expected);
}

// A break stop at a question ends the game by another way: no sheet.
TEST_F(FinalSheetTest, NoneAfterABreakStop) {
  keys.typeText("1\r");
  keys.type('1');
  keys.typeText("AN");
  keys.type(static_cast<char>(3));  // Ctrl+C at the name question
  // "Hit any key to return to system", after the keys typed before it are thrown away.
  keys.typeAt(std::chrono::seconds(2), ScriptedKeys::character('k'));
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(sheet.empty());
}

}  // namespace
}  // namespace korv::testing
