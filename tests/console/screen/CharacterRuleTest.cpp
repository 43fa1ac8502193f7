/*
 * Runs short byte sequences through the screen's character output and checks the cursor, scrolls,
 * bells and cells that result. Each table case starts from a freshly cleared and marked screen,
 * sends its bytes one at a time, presents, and then compares both the screen and the display. Two
 * smaller tests cover output that draws control codes as glyphs, and reading back a cell that
 * holds code 0.
 */
#include <string>
#include <vector>

#include "tests/console/screen/ScreenFixture.h"

namespace korv::testing {
namespace {

// One cell expected after the output. Since column 1 starts with the row's letter, a cell there
// also shows whether its row moved: 'B' at row 1 means one scroll.
struct CellIs {
  int row;
  int col;
  char code;
};

// Column 41 in a cursor is the pending position: column 40 is filled, but the wrap waits for the
// next glyph. From 24,40 the bytes "yz" put y in column 40 and leave the cursor at 24,41; z then
// scrolls the window, which carries y up to row 23, and lands at 24,1.
struct CharacterCase {
  const char* what;
  CursorPos from;
  std::string bytes;  // each output by the character rule
  CursorPos cursor;
  // The defaults let a case that only moves the cursor stop after its cursor position.
  std::uint64_t scrolls = 0;
  std::vector<CellIs> cells = {};
  long bells = 0;
};

// Exactly one row's width: from column 1 it fills the row and leaves the cursor at column 41,
// while k39 stops at column 40 with that cell still blank. Both must be defined above kCases,
// which copies them during its own initialization.
const std::string k40(40, 'x');
const std::string k39(39, 'x');

// Glyphs, the deferred wrap, the newline rows and every control code, from the edges that matter.
// Column 1 of each row holds its letter ('A' on row 1 ... 'Y' on row 25) before each case.
// clang-format off
const CharacterCase kCases[] = {
  // what                                                     from      bytes  cursor  scrolls, cells
  {"40 glyphs from column 1 stop at the pending position",    {5, 1},   k40,   {5, 41},  0, {{5, 40, 'x'}, {6, 1, 'F'}}},
  {"a newline at the pending position advances one row",     {5, 1},   k40 + "\n", {6, 1}, 0, {{6, 1, 'F'}}},
  {"a glyph at the pending position wraps first",             {5, 40},  "yz",  {6, 2},   0, {{5, 40, 'y'}, {6, 1, 'z'}, {6, 2, ' '}}},
  {"the wrap on row 24 scrolls rows 1-24",                    {24, 40}, "yz",  {24, 2},  1,
   {{1, 1, 'B'}, {23, 1, 'X'}, {23, 40, 'y'}, {24, 1, 'z'}, {24, 2, ' '}, {25, 1, 'Y'}}},
  {"the wrap on row 25 scrolls rows 1-24 and lands on row 24", {25, 40}, "yz",  {24, 2},  1,
   {{23, 1, 'X'}, {24, 1, 'z'}, {25, 1, 'Y'}, {25, 40, 'y'}}},
  {"39 glyphs into row 25 scroll nothing",                    {25, 1},  k39,   {25, 40}, 0, {{25, 39, 'x'}, {25, 40, ' '}, {24, 1, 'X'}}},
  {"40 glyphs into row 24 scroll nothing yet",                {24, 1},  k40,   {24, 41}, 0, {{1, 1, 'A'}}},
  {"newline on row 23",                                       {23, 7},  "\n",  {24, 1},  0, {{23, 1, 'W'}}},
  {"newline on row 24 scrolls and stays on row 24",           {24, 7},  "\n",  {24, 1},  1, {{23, 1, 'X'}, {24, 1, ' '}}},
  {"newline on row 25 scrolls and moves to row 24",           {25, 7},  "\r",  {24, 1},  1, {{23, 1, 'X'}, {24, 1, ' '}, {25, 1, 'Y'}}},
  {"code 7 sounds the bell in place",                         {3, 3},   "\a",  {3, 3},   0, {}, 1},
  {"code 9 from column 1",                                    {3, 1},   "\t",  {3, 9},   0, {{3, 1, ' '}, {3, 8, ' '}}},
  {"code 9 from a tab stop goes to the next one",             {3, 9},   "\t",  {3, 17}},
  {"code 9 from column 33 ends at the pending position",      {3, 33},  "\t",  {3, 41}},
  {"code 9 from column 40 prints one blank",                  {3, 40},  "\t",  {3, 41}},
  {"code 9 at the pending position wraps first",              {3, 41},  "\t",  {4, 9},   0, {{4, 1, ' '}}},
  {"code 11 goes home and clears nothing",                    {10, 20}, "\v",  {1, 1},   0, {{1, 1, 'A'}, {10, 1, 'J'}}},
  {"code 12 blanks rows 1-24 and goes home; row 25 stays",    {25, 3},  "\f",  {1, 1},   0, {{1, 1, ' '}, {24, 1, ' '}, {25, 1, 'Y'}}},
  {"code 28 moves right",                                     {24, 5},  "\x1c", {24, 6}},
  {"code 28 from column 40 goes to the next row",             {10, 40}, "\x1c", {11, 1}},
  {"code 28 from the pending position goes to the next row",  {10, 41}, "\x1c", {11, 1}},
  {"code 28 at the end of row 24 stays",                      {24, 40}, "\x1c", {24, 40}},
  {"code 28 at the pending position of row 24 stays",         {24, 41}, "\x1c", {24, 41}},
  {"code 28 at the end of row 25 stays",                      {25, 40}, "\x1c", {25, 40}},
  {"code 29 moves left",                                      {10, 5},  "\x1d", {10, 4}},
  {"code 29 from column 1 goes to the end of the row above",  {10, 1},  "\x1d", {9, 40}},
  {"code 29 from the pending position goes to column 40",     {10, 41}, "\x1d", {10, 40}},
  {"code 29 at column 1 of row 1 stays",                      {1, 1},   "\x1d", {1, 1}},
  {"code 29 at column 1 of row 25 stays",                     {25, 1},  "\x1d", {25, 1}},
  {"code 29 from row 24 goes up into the window",             {24, 1},  "\x1d", {23, 40}},
  {"code 30 moves up",                                        {10, 5},  "\x1e", {9, 5}},
  {"code 30 on row 1 stays",                                  {1, 5},   "\x1e", {1, 5}},
  {"code 30 on row 25 stays",                                 {25, 5},  "\x1e", {25, 5}},
  {"code 31 moves down",                                      {23, 5},  "\x1f", {24, 5}},
  {"code 31 on row 24 stays",                                 {24, 5},  "\x1f", {24, 5}},
  {"code 31 on row 25 stays",                                 {25, 5},  "\x1f", {25, 5}},
  {"the rack's moves write nothing",                          {5, 5},   "\x1f\x1d\x1c\x1e", {5, 5}, 0, {{5, 5, ' '}, {6, 4, ' '}}},
  {"every other code is a glyph",                             {2, 2},   std::string("\x00\x08\x0e\x1b\x7f\xff", 6), {2, 8}, 0,
   {{2, 2, 0}, {2, 3, 8}, {2, 4, 14}, {2, 5, 27}, {2, 6, 127}, {2, 7, '\xff'}}},
};
// clang-format on

TEST_F(ScreenTest, CharacterRuleAndControlCodes) {
  for (const CharacterCase& c : kCases) {
    SCOPED_TRACE(c.what);
    // Cases must not see each other's output: one leaves a 'y' at 25,40, and the next expects a
    // blank there.
    screen.clearScreen();
    markRows();
    // The scroll count runs on across cases, so only the difference belongs to this one. It is
    // taken after the setup, as is the reset of the display's counts.
    const std::uint64_t scrollsBefore = screen.scrollCount();
    display.resetCounts();
    // The start may itself be the pending position, such as 3,41, from which a tab first wraps to
    // row 4 and then blanks columns 1 to 8.
    screen.moveCursor(c.from);
    // Going through the std::string by its length also sends NUL bytes, and the cast keeps 0xff as
    // 255 where char is signed.
    for (char byte : c.bytes) screen.putChar(static_cast<std::uint8_t>(byte));
    // The display has to be brought up to date before it can be compared with the screen below.
    screen.present();
    EXPECT_EQ(screen.cursor(), c.cursor);
    EXPECT_EQ(screen.scrollCount() - scrollsBefore, c.scrolls);
    EXPECT_EQ(display.counts().bells, c.bells);
    for (const CellIs& cell : c.cells) {
      // Both sides are compared as unsigned bytes; a signed '\xff' would be -1 and never match
      // 255.
      EXPECT_EQ(screen.cell(cell.row, cell.col).code, static_cast<std::uint8_t>(cell.code))
          << "at " << cell.row << "," << cell.col;
    }
    EXPECT_TRUE(display.mirrors(screen));
  }
}

// The line editor echoes what it is given: every code, the control codes too, shows as a glyph.
TEST_F(ScreenTest, PutGlyphShowsControlCodesAsGlyphs) {
  // Through putChar these codes would ring the bell, move the cursor or clear rows. Here ten codes
  // fill columns 1 to 10 of row 3, so the cursor ends at column 11.
  const std::string controls = "\a\t\n\v\f\r\x1c\x1d\x1e\x1f";
  screen.moveCursor({3, 1});
  for (char byte : controls) screen.putGlyph(static_cast<std::uint8_t>(byte));
  screen.present();
  EXPECT_EQ(textAt(3, 1, 10), controls);
  EXPECT_EQ(screen.cursor(), (CursorPos{3, 11}));
  // The string begins with code 7, so a count of zero shows that it was drawn and not sounded.
  EXPECT_EQ(display.counts().bells, 0);
}

// A cell holding code 0 reads back as a blank; the cell itself keeps the 0.
TEST_F(ScreenTest, CodeZeroReadsAsBlank) {
  // The length is given explicitly because a string built from the literal "\0" would be empty and
  // print nothing.
  screen.printText(std::string(1, '\0'), false);
  EXPECT_EQ(screen.cell(1, 1).code, 0);
  EXPECT_EQ(screen.charAt(1, 1), 32);
}

}  // namespace
}  // namespace korv::testing
