/*
 * Checks the score sheet as characters and colours on the 40-column screen. The fixture's draw
 * puts the bowlers into the shared game state and paints the sheet, so each test calls it before
 * reading any cell. Two tests compare the picture with literal rows and columns; the last holds
 * the positions from markCell and totalCell against that picture.
 */
#include <gtest/gtest.h>

#include "game/ScoreSheet.h"
#include "game/state/SheetGeometry.h"
#include "tests/game/GameRig.h"

namespace korv::testing {
namespace {

constexpr char kRule = static_cast<char>(196);
// The bar's code is kept as an int to compare with charAt, because 179 turns negative in a char
// where char is signed.
constexpr int kBarCode = 179;
constexpr char kBar = static_cast<char>(kBarCode);

class ScoreSheet : public ::testing::Test {
 protected:
  void draw(const std::vector<std::string>& names) {
    rig.screen.setTextMode40();
    rig.screen.setColour(3, 0, 0);
    rig.screen.clearScreen();
    game.bowlerCount = static_cast<int>(names.size());
    // Only the first bowlerCount entries are written; later ones keep what they held.
    for (std::size_t i = 0; i < names.size(); ++i) game.names[i] = names[i];
    drawScoreSheet();
  }
  // Every cell of the range holds the text's characters in these colours.
  void expectCells(int row, int col, const std::string& text, int fg, int bg) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const int c = col + static_cast<int>(i);
      SCOPED_TRACE(::testing::Message() << "row " << row << ", column " << c);
      const Cell& cell = rig.screen.cell(row, c);
      // The cast brings line-drawing characters back to 0..255, so a rule compares as 196 and not
      // as -60 where char is signed.
      EXPECT_EQ(cell.code, static_cast<unsigned char>(text[i]));
      EXPECT_EQ(cell.fg, fg);
      EXPECT_EQ(cell.bg, bg);
    }
  }
  // Nine groups of a bar and two blanks make 27 characters. Drawn from column 12, the bars fall on
  // 12, 15 and so on up to 36, and no bar follows the tenth frame.
  std::string separators() {
    std::string row;
    for (int i = 0; i < 9; ++i) row += std::string{kBar} + "  ";
    return row;
  }
  GameRig rig;
};

TEST_F(ScoreSheet, OneBowlerWithAFullLengthName) {
  draw({"ABCDEFGH"});
  // Frame n's number starts at column 3n + 8: 1 stands at column 11, 9 at 35, and 10 fills 38 and
  // 39.
  expectCells(1, 10, " 1  2  3  4  5  6  7  8  9  10", 15, 0);
  EXPECT_EQ(rig.screen.charAt(1, 40), ' ');
  expectCells(2, 10, std::string(31, kRule), 15, 0);
  expectCells(3, 1, "ABCDEFGH", 2, 0);
  expectCells(3, 12, separators(), 15, 0);
  expectCells(4, 10, std::string(31, kRule), 15, 0);
  for (int row = 5; row <= 11; ++row) EXPECT_EQ(rig.rowText(row), std::string(40, ' '));
  // A panel entry is padded to 20 columns in the bowler's colour: eight letters, the colon and
  // eleven blanks.
  expectCells(12, 1, "ABCDEFGH:" + std::string(11, ' '), 2, 0);
  EXPECT_EQ(rig.rowText(12, 21, 40), std::string(20, ' '));
  expectCells(15, 1, std::string(39, kRule), 15, 0);
  expectCells(25, 1, std::string(39, kRule), 15, 0);
  EXPECT_EQ(rig.screen.charAt(15, 40), ' ');
  EXPECT_EQ(rig.screen.foreground(), 15);
  EXPECT_EQ(rig.screen.background(), 0);
}

TEST_F(ScoreSheet, FourBowlersWithAnEmptyName) {
  draw({"AL", "", "CYNTHIAS", "DEE"});
  // The bowlers' rows are 3, 5, 7 and 9, each with a rule beneath it, so the last rule is on row
  // 10 and row 11 stays blank.
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    expectCells(nameRow(k), 12, separators(), 15, 0);
    expectCells(nameRow(k) + 1, 10, std::string(31, kRule), 15, 0);
  }
  expectCells(3, 1, "AL", 2, 0);
  EXPECT_EQ(rig.rowText(5, 1, 11), std::string(11, ' '));  // the empty name shows nothing
  expectCells(7, 1, "CYNTHIAS", 4, 0);
  expectCells(9, 1, "DEE", 5, 0);
  expectCells(12, 1, "AL:" + std::string(17, ' '), 2, 0);
  // An empty name still gets its colon and its colour. Entries run two to a row, starting at
  // columns 1 and 21.
  expectCells(12, 21, ":" + std::string(19, ' '), 3, 0);
  expectCells(14, 1, "CYNTHIAS:" + std::string(11, ' '), 4, 0);
  expectCells(14, 21, "DEE:" + std::string(16, ' '), 5, 0);
  EXPECT_EQ(rig.rowText(11), std::string(40, ' '));
  EXPECT_EQ(rig.rowText(13), std::string(40, ' '));
}

// The cells that the marks and the totals are written into, against the sheet as drawn: a
// frame's marks between its separators and under its number, the tenth frame's three in columns
// 37 to 39, each total after its entry's name and colon.
TEST_F(ScoreSheet, MarksAndTotalsFallIntoTheDrawnCells) {
  draw({"ABCDEFGH", "BO", "CY", "DEE"});
  for (int k = 0; k < 4; ++k) {
    for (int frame = 1; frame <= 10; ++frame) {
      SCOPED_TRACE(::testing::Message() << "bowler " << k << ", frame " << frame);
      const CursorPos first = markCell(k, frame, 0);
      const CursorPos second = markCell(k, frame, 1);
      EXPECT_EQ(first.row, 2 * k + 3);
      EXPECT_EQ(second, (CursorPos{first.row, first.col + 1}));
      EXPECT_EQ(rig.charAt(first), ' ');
      EXPECT_EQ(rig.charAt(second), ' ');
      // Frame 1 has no bar on its left: column 9 is the blank after an eight-letter name. Frame 4,
      // with marks at 19 and 20, has bars at 18 and 21.
      EXPECT_EQ(rig.screen.charAt(first.row, first.col - 1), frame == 1 ? ' ' : kBarCode);
      const std::string number = std::to_string(frame);  // "10" over columns 38 and 39
      EXPECT_EQ(rig.rowText(1, second.col, second.col + static_cast<int>(number.size()) - 1),
                number);
      if (frame < 10) {
        EXPECT_EQ(rig.screen.charAt(second.row, second.col + 1), kBarCode);
      }
    }
    EXPECT_EQ(markCell(k, 10, 2), (CursorPos{2 * k + 3, 39}));
  }
  const CursorPos totals[] = {{12, 11}, {12, 31}, {14, 11}, {14, 31}};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(::testing::Message() << "bowler " << k);
    EXPECT_EQ(totalCell(k), totals[k]);
    // The blank just before the total already carries the bowler's colour, as part of the padded
    // entry.
    EXPECT_EQ(rig.screen.cell(totals[k].row, totals[k].col - 1).fg, bowlerColour(k));
  }
  EXPECT_EQ(rig.screen.charAt(12, 9), ':');  // the longest name's colon, just before its total
}

}  // namespace
}  // namespace korv::testing
