// The final score sheet that runGame hands a host: read from the screen as the game leaves it,
// before the end clears the screen back to the 80-column mode, and only after a normal end; and
// its lines printed to fit the terminal's width.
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
  FinalSheet sheet;
};

constexpr const char* kHeader = "          1  2  3  4  5  6  7  8  9  10";

Text strikesRow(const Text& name) {
  return name + Text(9 - name.size(), ' ') +
         "X \xb3X \xb3X \xb3X \xb3X \xb3X \xb3X \xb3X \xb3X \xb3XXX";
}

// No third ball in the tenth frame: its cell, the sheet's last, stays blank.
Text missesRow(const Text& name) {
  Text row = name + Text(9 - name.size(), ' ');
  for (int frame = 1; frame < 10; ++frame) row += "00\xb3";
  return row + "00";
}

// Four bowlers, the longest name 8 characters: strikes in every frame for ANN and CATHERIN,
// misses (row 16 passes the rack) for BOB and D. At 45 columns and more each total stands after
// the marks; below, the panel's rows follow the sheet; below their 40 columns each entry stands
// on a line of its own; below the sheet's 39 columns every line is cut at the width.
TEST_F(FinalSheetTest, FitsTheTerminalsWidth) {
  answerSetup({"ANN", "BOB", "CATHERIN", "D"});
  for (int frame = 1; frame <= 10; ++frame) {
    for (int bowler = 0; bowler < 4; ++bowler) {
      const bool strikes = bowler % 2 == 0;
      const int balls = frame < 10 ? (strikes ? 1 : 2) : (strikes ? 3 : 2);
      for (int ball = 0; ball < balls; ++ball) releaseAt(strikes ? kStrikeRow : kMissRow);
    }
  }
  keys.typeWhen([this] { return display.rowText(16).find("PLAY AGAIN? Y OR N") != Text::npos; },
                ScriptedKeys::character('N'));
  EXPECT_EQ(run(), 0);

  const std::vector<Text> sheetRows = {kHeader, strikesRow("ANN"), missesRow("BOB"),
                                       strikesRow("CATHERIN"), missesRow("D")};
  const std::vector<Text> totalsAfterMarks = {
      kHeader,
      strikesRow("ANN") + "   300",
      missesRow("BOB") + "      0",
      strikesRow("CATHERIN") + "   300",
      missesRow("D") + "      0",
  };
  std::vector<Text> panelUnderTheSheet = sheetRows;
  panelUnderTheSheet.push_back("ANN:       300      BOB:       0");
  panelUnderTheSheet.push_back("CATHERIN:  300      D:         0");
  std::vector<Text> entriesOneALine = sheetRows;
  for (const char* entry : {"ANN:       300", "BOB:       0", "CATHERIN:  300", "D:         0"}) {
    entriesOneALine.push_back(entry);
  }
  std::vector<Text> cutAt20;
  for (const Text& line : entriesOneALine) cutAt20.push_back(line.substr(0, 20));

  const struct Case {
    int width;
    const std::vector<Text>& lines;
  } cases[] = {
      {80, totalsAfterMarks},   {45, totalsAfterMarks}, {44, panelUnderTheSheet},
      {40, panelUnderTheSheet}, {39, entriesOneALine},  {20, cutAt20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " columns");
    EXPECT_EQ(linesToFit(sheet, c.width), c.lines);
  }
}

// A second start of the program in the same process (the page's "Play again") begins from the
// empty record: nothing an earlier game left in it shows on the new game's sheet.
TEST_F(FinalSheetTest, ASecondStartBeginsFromTheEmptyRecord) {
  game.bowlerCount = 4;
  game.totals = {162, 300, 7, 9};
  game.bonusState.fill(BonusState::DoublePending);
  game.frame = 10;
  answerSetup({"D"});
  for (int ball = 0; ball < 20; ++ball) releaseAt(kMissRow);
  keys.typeWhen([this] { return display.rowText(16).find("PLAY AGAIN? Y OR N") != Text::npos; },
                ScriptedKeys::character('N'));
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(linesToFit(sheet, 80), (std::vector<Text>{kHeader, missesRow("D") + "      0"}));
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
  EXPECT_TRUE(linesToFit(sheet, 80).empty());
}

}  // namespace
}  // namespace korv::testing
