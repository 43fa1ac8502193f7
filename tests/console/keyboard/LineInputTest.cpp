#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/ConsoleError.h"
#include "console/KeyCodes.h"
#include "console/Keyboard.h"
#include "tests/console/keyboard/KeyboardFixture.h"

namespace korv::testing {
namespace {

const Text kSpeedPrompt = "1000-COFFEE BREAK TIME) ";
const char kEnter = static_cast<char>(chr::kEnter);

class LineInput : public KeyboardFixture {
 protected:
  // What the display showed while the line input waited for each key, taken as the key is
  // polled: by then everything must have been presented.
  struct Waiting {
    ShownCursor cursor;
    CursorPos at;  // the screen's own cursor, which may be at the pending position
    bool unpresented;
  };
  std::vector<Waiting> waits;

  void typeWatched(KeyPress key) {
    keys.typeWhen(
        [this] {
          waits.push_back({display.cursor(), screen.cursor(), display.unpresented()});
          return true;
        },
        key);
  }
  void typeWatched(char c) { typeWatched(ScriptedKeys::character(static_cast<std::uint8_t>(c))); }
};

// The speed question at row 12: the prompt, "? ", typing from column 27, then the next row.
TEST_F(LineInput, SpeedQuestionReadsANumberAfterThePrompt) {
  screen.placeCursor(12, 1);
  typeLine("50");
  EXPECT_EQ(keyboard.inputNumber(kSpeedPrompt), 50.0f);
  EXPECT_EQ(rowText(12), kSpeedPrompt + "? 50");
  EXPECT_EQ(screen.cell(12, 27).code, '5');
  EXPECT_EQ(screen.cursor(), (CursorPos{13, 1}));
  EXPECT_TRUE(display.mirrors(screen));
}

// A name: "? " in columns 24 and 25 right after "'S NAME:", typing from column 26, and the
// prompt is printed without the fit test of a print item.
TEST_F(LineInput, NameQuestionTypesFromColumn26) {
  screen.placeCursor(5, 1);
  screen.printText("BOWLER NUMBER 1'S NAME:", false);
  typeLine("  ann  ");
  EXPECT_EQ(keyboard.inputLine(""), "ann");
  EXPECT_EQ(rowText(5), "BOWLER NUMBER 1'S NAME:?   ann");
  EXPECT_EQ(screen.cell(5, 24).code, '?');
  EXPECT_EQ(screen.cell(5, 28).code, 'a');
}

// A refused number: the typed text stays, the row after it is skipped and keeps what it showed,
// the message, "Redo from start", and the question again below.
TEST_F(LineInput, RefusedLinesAreAnsweredAndAskedAgain) {
  struct Case {
    std::string typed;
    std::vector<std::string> rowsBelow;  // rows 13 on
    int questionAgainRow;
  };
  const Case cases[] = {
      {"1E39", {"kept", "Overflow", "Redo from start"}, 16},
      {"1.5%", {"kept", "Type mismatch", "Redo from start"}, 16},
      {"12abc", {"kept", "Redo from start"}, 15},
      {"1,000", {"kept", "Redo from start"}, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    screen.clearScreen();
    screen.placeCursor(13, 1);
    screen.printText("kept", false);
    screen.placeCursor(12, 1);
    typeLine(c.typed);
    typeLine("7");
    EXPECT_EQ(keyboard.inputNumber(kSpeedPrompt), 7.0f);
    EXPECT_EQ(rowText(12), kSpeedPrompt + "? " + c.typed);
    for (std::size_t i = 0; i < c.rowsBelow.size(); ++i) {
      EXPECT_EQ(rowText(13 + static_cast<int>(i)), c.rowsBelow[i]);
    }
    EXPECT_EQ(rowText(c.questionAgainRow), kSpeedPrompt + "? 7");
    EXPECT_EQ(screen.cursor(), (CursorPos{c.questionAgainRow + 1, 1}));
  }
}

TEST_F(LineInput, RefusedNameIsAskedAgain) {
  typeLine("AL,BO");
  typeLine("\"AL,BO\"");
  EXPECT_EQ(keyboard.inputLine("NAME"), "AL,BO");
  EXPECT_EQ(rowText(1), "NAME? AL,BO");
  EXPECT_EQ(rowText(2), "");
  EXPECT_EQ(rowText(3), "Redo from start");
  EXPECT_EQ(rowText(4), "NAME? \"AL,BO\"");
}

// Keys typed before a line input starts are part of its line.
TEST_F(LineInput, KeysTypedAheadCount) {
  keys.type('2').type(kEnter).typeText("BO").type(kEnter);
  EXPECT_EQ(keyboard.waitKey(), "2");
  EXPECT_EQ(keyboard.inputLine(""), "");
  EXPECT_EQ(keyboard.inputLine(""), "BO");
}

// While it waits, the line input shows the cursor at the edit position (underline in overtype,
// lower half in insert) with everything presented; afterwards the cursor follows its flag again.
TEST_F(LineInput, CursorShowsWhileWaiting) {
  screen.placeCursor(3, 1);
  typeWatched('A');
  typeWatched('B');
  typeWatched(extendedKey(scan::kIns));
  typeWatched(extendedKey(scan::kHome));
  typeWatched(kEnter);
  EXPECT_EQ(keyboard.inputLine("Q"), "AB");
  const std::vector<ShownCursor> expected = {
      {3, 4, true, CursorShape::Underline}, {3, 5, true, CursorShape::Underline},
      {3, 6, true, CursorShape::Underline}, {3, 6, true, CursorShape::HalfBlock},
      {3, 4, true, CursorShape::Underline},
  };
  ASSERT_EQ(waits.size(), expected.size());
  for (std::size_t i = 0; i < waits.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(waits[i].cursor, expected[i]);
    EXPECT_FALSE(waits[i].unpresented);
  }
  EXPECT_FALSE(display.cursor().visible);
  EXPECT_FALSE(display.unpresented());
}

// Each line input starts in overtype, whatever the last one ended in.
TEST_F(LineInput, EveryLineStartsInOvertype) {
  keys.typeExtended(scan::kIns).type(kEnter);
  typeWatched(kEnter);
  keyboard.inputLine("");
  keyboard.inputLine("");
  ASSERT_EQ(waits.size(), 1u);
  EXPECT_EQ(waits[0].cursor.shape, CursorShape::Underline);
}

// Refused keys ring the console's bell; the function keys and dropped keys do not.
TEST_F(LineInput, BellForRefusedKeys) {
  keys.typeExtended(scan::kUp).typeExtended(scan::kDown).typeExtended(scan::kF1);
  keys.type(ScriptedKeys::character(253)).type(ScriptedKeys::character(240)).type('A');
  typeLine("");
  EXPECT_EQ(keyboard.inputLine(""), "A");
  EXPECT_EQ(display.counts().bells, 2);
}

// A line longer than the row runs on over the next one; editing redraws it from the first
// changed character and blanks the cells it no longer covers.
TEST_F(LineInput, LongLineWrapsAndRedraws) {
  const std::string typed = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefgh";  // 44 characters
  screen.placeCursor(5, 1);
  keys.typeText(typed).typeExtended(scan::kHome).typeExtended(scan::kDel);
  typeWatched(kEnter);
  EXPECT_EQ(keyboard.inputLine(""), typed.substr(1));
  EXPECT_EQ(rowText(5), "? " + typed.substr(1, 38));
  EXPECT_EQ(rowText(6), typed.substr(39));
  EXPECT_EQ(screen.cell(6, 6).code, ' ');
  // Enter was pressed with the cursor on row 5: the next row is row 6, over the line's end.
  EXPECT_EQ(screen.cursor(), (CursorPos{6, 1}));
  EXPECT_EQ(waits.at(0).cursor, (ShownCursor{5, 3, true, CursorShape::Underline}));
}

// A line typed on the last row of the window scrolls it like printed text, and editing still
// finds the line where it moved to.
TEST_F(LineInput, LineOnTheLastRowScrolls) {
  screen.placeCursor(23, 1);
  screen.printText("above", false);
  screen.placeCursor(24, 1);
  const std::string typed(80, 'x');
  keys.typeText(typed).typeExtended(scan::kHome).type('A').type(chr::kEsc).typeText("END");
  typeLine("");
  EXPECT_EQ(keyboard.inputLine(""), "END");
  EXPECT_EQ(screen.scrollCount(), 2u);
  EXPECT_EQ(rowText(21), "above");
  EXPECT_EQ(rowText(22), "? END");
  EXPECT_EQ(rowText(23), "");
  EXPECT_EQ(screen.cursor(), (CursorPos{23, 1}));
}

// A line begun at the pending position of row 25 runs on in row 24 after one scroll; taking its
// character back and typing another does not scroll again.
TEST_F(LineInput, LineBegunOnRow25) {
  screen.placeCursor(25, 1);
  keys.type('A').type(chr::kBackspace).type('B');
  typeLine("");
  EXPECT_EQ(keyboard.inputLine(std::string(38, 'q')), "B");
  EXPECT_EQ(rowText(25), std::string(38, 'q') + "?");
  // Enter's newline from row 24 scrolled once more.
  EXPECT_EQ(screen.scrollCount(), 2u);
  EXPECT_EQ(rowText(23), "B");
  EXPECT_EQ(rowText(24), "");
}

// A line that ends exactly in the last column leaves the cursor at the pending position; the
// next character wraps, and Backspace there takes back the last character.
TEST_F(LineInput, LineEndingInTheLastColumn) {
  screen.placeCursor(8, 1);
  keys.typeText(std::string(37, 'y'));
  typeWatched('z');
  typeWatched('w');
  keys.type(chr::kBackspace);
  typeWatched(kEnter);
  EXPECT_EQ(keyboard.inputLine(""), std::string(37, 'y') + "z");
  EXPECT_EQ(waits.at(0).cursor, (ShownCursor{8, 40, true, CursorShape::Underline}));
  EXPECT_EQ(waits.at(1).cursor, (ShownCursor{8, 40, true, CursorShape::Underline}));
  EXPECT_EQ(waits.at(1).at, (CursorPos{8, 41}));
  EXPECT_EQ(waits.at(2).at, (CursorPos{8, 41}));
  EXPECT_EQ(rowText(8), "? " + std::string(37, 'y') + "z");
  EXPECT_EQ(rowText(9), "");
  EXPECT_EQ(screen.cursor(), (CursorPos{9, 1}));
}

// Every code the line can hold shows as its glyph, control codes included.
TEST_F(LineInput, ControlCharactersShowAsGlyphs) {
  keys.type(ScriptedKeys::character(1)).type(ScriptedKeys::character(26)).type('\xEA');
  typeLine("");
  EXPECT_EQ(keyboard.inputLine(""), "\x01\x1a\xEA");
  EXPECT_EQ(screen.cell(1, 3).code, 1);
  EXPECT_EQ(screen.cell(1, 4).code, 26);
  EXPECT_EQ(screen.cell(1, 5).code, 234);
}

}  // namespace
}  // namespace korv::testing
