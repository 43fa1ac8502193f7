/*
 * Checks where printed items land on a 40-column screen and in which colours. Small builder
 * functions wrap a print call into a stored callable, a table pairs such callables with a start
 * position and the expected outcome, and one loop runs the table on the fixture's screen. Separate
 * tests then follow the current colours through writing, scrolling and clearing, and check how the
 * cursor survives clearScreen and partial placeCursor calls. Column 41 stands for the pending
 * position: the last column has been written and the move to the next row is still to come.
 */
#include <functional>
#include <string>

#include "tests/console/screen/ScreenFixture.h"

namespace korv::testing {
namespace {

using Print = std::function<void(TextScreen&)>;

// The lambda captures by value, so the callable owns its string and can run long after the table
// was built.
Print text(std::string t, bool endLine = false) {
  return [=](TextScreen& s) { s.printText(t, endLine); };
}
// A number prints with a sign place in front and a blank behind, so 300 takes 5 cells: from column
// 36 it ends in column 40 and stays, from 37 it would need column 41 and moves. The value is a
// float, which holds whole numbers exactly up to 2^24, enough for the seven-digit case.
Print number(float value, bool endLine = false) {
  return [=](TextScreen& s) { s.printNumber(value, endLine); };
}
Print spaces(int n) {
  return [=](TextScreen& s) { s.printSpaces(n); };
}
// Fills the cursor's row from column 1 with `fill`, then prints n spaces from column 1.
Print spacesOver(std::string fill, int n) {
  // On a cleared row, blanks that were printed look the same as cells never touched. The fill
  // makes the difference visible: after 41 spaces over "xx" the row reads " x", so just one blank
  // was written.
  return [=](TextScreen& s) {
    // The row is read when the print runs, not when the table is built, because the test sets the
    // start position only just before.
    const int row = s.cursor().row;
    s.printText(fill, false);
    s.placeCursor(row, 1);
    s.printSpaces(n);
  };
}

// `from` and `cursor` are the positions before and after the print. Both may hold column 41.
struct PrintCase {
  const char* what;
  CursorPos from;
  Print print;
  CursorPos cursor;
  int row;  // where `shown` is read back
  int col;
  // Its length also sets how many cells are compared, so a trailing blank in it proves that the
  // print stopped there. The stretch must end by column 40, since charAt refuses column 41.
  std::string shown;
};

// These two strings must stand above kCases, which copies them while it is initialised; within one
// source file that happens in order of definition. Ten characters from column 31 end in column 40
// and fit, from column 35 they do not.
const std::string kTen = "abcdefghij";
const std::string kLine(40, '-');

// The fit test of a print item, the number format and printSpaces.
// clang-format off
const PrintCase kCases[] = {
  // what                                                  from      print               cursor   read back at, shown
  {"a 10-character text at column 35 moves to the next row first",
                                                           {3, 35},  text(kTen),         {4, 11}, 4, 1, kTen + " "},
  {"the same text at column 1 prints in place",            {4, 1},   text(kTen),         {4, 11}, 4, 1, kTen},
  {"a text that just fits stays on its row",               {3, 31},  text(kTen),         {3, 41}, 3, 31, kTen},
  {"ending in the last column, endLine advances one row",  {3, 31},  text(kTen, true),   {4, 1},  3, 31, kTen},
  {"at the pending position any item moves first",         {3, 41},  text("x"),          {4, 2},  4, 1, "x "},
  {"an empty text never moves",                            {3, 41},  text(""),           {3, 41}, 4, 1, " "},
  {"control codes count in the item's length",             {3, 38},  text("ab\x1d" "c"), {4, 3},  4, 1, "ac "},
  {"a text longer than a row wraps by the character rule", {3, 1},   text(kLine + "wrap"), {4, 5}, 4, 1, "wrap "},
  {"printNumber of 0",                                     {2, 1},   number(0),          {2, 4},  2, 1, " 0 "},
  {"printNumber of 300",                                   {2, 1},   number(300),        {2, 6},  2, 1, " 300 "},
  {"printNumber of -2",                                    {2, 1},   number(-2),         {2, 4},  2, 1, "-2 "},
  {"a number with its blank is one item",                  {2, 37},  number(300),        {3, 6},  3, 1, " 300 "},
  {"a number that just fits stays",                        {2, 36},  number(300, true),  {3, 1},  2, 36, " 300 "},
  {"whole numbers of seven digits print in full",          {2, 1},   number(-1234567),   {2, 10}, 2, 1, "-1234567 "},
  {"a fraction keeps its point",                           {2, 1},   number(2.5f),       {2, 6},  2, 1, " 2.5 "},
  {"printSpaces of 39 fills columns 1-39",                 {2, 1},   spacesOver(kLine, 39), {2, 40}, 2, 1, std::string(39, ' ') + "-"},
  {"printSpaces of 40 prints nothing",                     {2, 1},   spacesOver("x", 40),  {2, 1},  2, 1, "x"},
  {"printSpaces of 41 prints one blank",                   {2, 1},   spacesOver("xx", 41), {2, 2},  2, 1, " x"},
  {"printSpaces of 0 prints nothing",                      {2, 5},   spaces(0),          {2, 5},  2, 1, "     "},
  {"printSpaces of less than 0 prints nothing",            {2, 5},   spaces(-41),        {2, 5},  2, 1, "     "},
  {"printSpaces takes its count as 16 bits",               {2, 1},   spaces(65536 + 3),  {2, 4},  2, 1, "   "},
  {"printSpaces has no fit test and wraps by the character rule",
                                                           {2, 38},  spaces(5),          {3, 3},  3, 1, "   "},
};
// clang-format on

TEST_F(ScreenTest, PrintItems) {
  for (const PrintCase& c : kCases) {
    SCOPED_TRACE(c.what);
    // The cases share one screen, so the clearing removes what the case before left behind.
    screen.clearScreen();
    // moveCursor is used because some cases start at column 41, which placeCursor rejects as an
    // argument.
    screen.moveCursor(c.from);
    // A throw here ends the whole test, while a failed EXPECT below lets the remaining cases run.
    ASSERT_NO_THROW(c.print(screen));
    EXPECT_EQ(screen.cursor(), c.cursor);
    EXPECT_EQ(textAt(c.row, c.col, static_cast<int>(c.shown.size())), c.shown);
    EXPECT_TRUE(display.mirrors(screen));
  }
}

// Whatever writes or blanks a cell uses the current colours: fg mod 16 with blink from 16 up,
// bg mod 8. Cells already written keep theirs.
TEST_F(ScreenTest, WrittenAndBlankedCellsTakeTheCurrentColours) {
  const Cell blinkingRedOnBlue{'a', 4, 1, true};
  struct Case {
    int fg;
    Cell written;
  };
  // The case with 20 must stay last: it leaves the blinking 'a' in cell (1, 1) that is checked
  // again after the loop. 20 mod 16 gives 4 with blink, and background 9 mod 8 gives 1.
  const Case cases[] = {
      {15, {'a', 15, 1, false}},  // the last that does not blink
      {16, {'a', 0, 1, true}},    // the first that blinks: black
      {31, {'a', 15, 1, true}},
      {20, blinkingRedOnBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fg);
    screen.setColour(c.fg, 9);
    screen.placeCursor(1, 1);
    screen.printText("a", false);
    EXPECT_EQ(screen.cell(1, 1), c.written);
  }

  screen.setColour(3, std::nullopt, 6);
  // The screen reports the background as it was set, 9; only the cells hold the reduced value 1.
  EXPECT_EQ(screen.background(), 9);
  EXPECT_EQ(screen.cell(1, 1), blinkingRedOnBlue);
  const Cell blank{32, 3, 1, false};
  // The cursor still stands behind the 'a', so the blank goes to column 2.
  screen.printSpaces(1);
  EXPECT_EQ(screen.cell(1, 2), blank);
  screen.placeCursor(24, 1);
  screen.printText("", true);  // scrolls in a blank row 24
  EXPECT_EQ(screen.cell(24, 40), blank);
  // The scroll moved the 'a' off the top, and the blank row 2 took its place.
  EXPECT_EQ(screen.cell(1, 1).code, 32);

  screen.setColour(std::nullopt, 2);
  screen.clearScreen();
  // The foreground 3 is kept from the earlier call. Row 25 is blanked as well because the key line
  // is not reserved.
  for (int row : {1, 24, 25}) EXPECT_EQ(screen.cell(row, 40), (Cell{32, 3, 2, false}));
  EXPECT_EQ(display.border(), 6);
  EXPECT_TRUE(display.mirrors(screen));
}

// clearScreen blanks all 25 rows; code 12 leaves row 25 alone (see the character rule table).
TEST_F(ScreenTest, ClearScreenBlanksRow25AndGoesHome) {
  screen.placeCursor(25, 1);
  screen.printText("kept?", false);
  screen.clearScreen();
  EXPECT_EQ(textAt(25, 1, 5), "     ");
  EXPECT_EQ(screen.cursor(), (CursorPos{1, 1}));
}

// placeCursor keeps what it is not given, the pending column included.
TEST_F(ScreenTest, PlaceCursorKeepsOmittedArguments) {
  screen.placeCursor(5, 1);
  // Forty characters fill row 5 and leave the cursor pending at column 41.
  screen.printText(std::string(40, 'x'), false);
  screen.placeCursor(7);
  EXPECT_EQ(screen.cursor(), (CursorPos{7, 41}));
  screen.printText("y", false);  // still pending: it moves to row 8 first
  EXPECT_EQ(screen.charAt(8, 1), 'y');
  screen.placeCursor(std::nullopt, 3);
  EXPECT_EQ(screen.cursor(), (CursorPos{8, 3}));
  screen.placeCursor(std::nullopt, std::nullopt, 1);
  EXPECT_EQ(screen.cursor(), (CursorPos{8, 3}));
  EXPECT_TRUE(screen.cursorVisible());
}

}  // namespace
}  // namespace korv::testing
