/*
 * Checks which screen calls are refused and which are accepted right at the limits. Two tables of
 * named calls feed two loops: one expects a ConsoleError with number 5 and its message, the other
 * expects no exception. Both loops build a new display and screen for each entry, so no entry sees
 * the state left by another. A last test shows that a refused placeCursor can still change the
 * cursor-visible flag.
 */
#include <functional>

#include "console/ConsoleError.h"
#include "tests/console/screen/ScreenFixture.h"

namespace korv::testing {
namespace {

// Both tables use this type. The entries for charString and concat ignore the screen they are
// given, as those are static functions.
struct UseCase {
  const char* what;
  std::function<void(TextScreen&)> use;
};

// One character below the limit in spite of its name: adding "a" reaches kMaxTextLength exactly
// and is accepted, adding "ab" goes one beyond and is refused.
const Text kLongest(kMaxTextLength - 1, 'x');

// Every misuse of the screen is error 5, "Illegal function call".
const UseCase kMisuses[] = {
    {"setColour with no argument", [](TextScreen& s) { s.setColour(std::nullopt); }},
    {"foreground 32", [](TextScreen& s) { s.setColour(32); }},
    {"background 16", [](TextScreen& s) { s.setColour(std::nullopt, 16); }},
    {"border 16", [](TextScreen& s) { s.setColour(std::nullopt, std::nullopt, 16); }},
    {"negative foreground", [](TextScreen& s) { s.setColour(-1); }},
    {"negative background", [](TextScreen& s) { s.setColour(1, -1); }},
    {"negative border", [](TextScreen& s) { s.setColour(1, 1, -1); }},
    {"placeCursor row 0", [](TextScreen& s) { s.placeCursor(0); }},
    {"placeCursor row 26", [](TextScreen& s) { s.placeCursor(26, 1); }},
    {"placeCursor negative row", [](TextScreen& s) { s.placeCursor(-1); }},
    {"placeCursor column 0", [](TextScreen& s) { s.placeCursor(1, 0); }},
    {"placeCursor column 41", [](TextScreen& s) { s.placeCursor(std::nullopt, 41); }},
    {"placeCursor negative column", [](TextScreen& s) { s.placeCursor(1, -1); }},
    {"placeCursor visibility 2", [](TextScreen& s) { s.placeCursor(1, 1, 2); }},
    {"placeCursor negative visibility", [](TextScreen& s) { s.placeCursor(1, 1, -1); }},
    {"placeCursor row 25 with the key line reserved",
     [](TextScreen& s) {
       // Row 25 is otherwise a valid row, as the limits table shows, so the reservation alone
       // makes the next call fail.
       s.reserveKeyLine();
       s.placeCursor(25, 1);
     }},
    {"charAt row 0", [](TextScreen& s) { s.charAt(0, 1); }},
    {"charAt row 26", [](TextScreen& s) { s.charAt(26, 1); }},
    {"charAt column 0", [](TextScreen& s) { s.charAt(1, 0); }},
    {"charAt column 41", [](TextScreen& s) { s.charAt(1, 41); }},
    {"charString -1", [](TextScreen&) { TextScreen::charString(-1); }},
    {"charString 256", [](TextScreen&) { TextScreen::charString(256); }},
    {"concat beyond the longest text", [](TextScreen&) { TextScreen::concat(kLongest, "ab"); }},
};

// The limits themselves are allowed.
const UseCase kLimits[] = {
    {"the highest colours", [](TextScreen& s) { s.setColour(31, 15, 15); }},
    {"colour 0 each", [](TextScreen& s) { s.setColour(0, 0, 0); }},
    {"the border alone", [](TextScreen& s) { s.setColour(std::nullopt, std::nullopt, 0); }},
    {"placeCursor row 25, column 40", [](TextScreen& s) { s.placeCursor(25, 40, 0); }},
    {"placeCursor with nothing", [](TextScreen& s) { s.placeCursor(std::nullopt); }},
    {"charAt row 25, column 40 with the key line reserved",
     [](TextScreen& s) {
       // The reservation bars the cursor from row 25 but not reading it.
       s.reserveKeyLine();
       s.charAt(25, 40);
     }},
    {"charAt row 1, column 1", [](TextScreen& s) { s.charAt(1, 1); }},
    {"charString 0 and 255",
     [](TextScreen&) {
       // Code 0 gives a text of length 1, not an empty one, so the expected value is built from a
       // count and a character.
       EXPECT_EQ(TextScreen::charString(0), Text(1, '\0'));
       EXPECT_EQ(TextScreen::charString(255), Text(1, '\xff'));
     }},
    {"concat to the longest text",
     [](TextScreen&) { EXPECT_EQ(TextScreen::concat(kLongest, "a").size(), kMaxTextLength); }},
};

TEST_F(ScreenTest, MisuseIsIllegalFunctionCall) {
  for (const UseCase& c : kMisuses) {
    SCOPED_TRACE(c.what);
    // Some entries change flags before they fail, such as reserving the key line, so the fixture's
    // shared screen is not used here.
    RecordingDisplay fresh{kGameDisplay};
    TextScreen s{fresh, kGameDisplay};
    try {
      c.use(s);
      // Reached only when the call returned normally. It records the failure without leaving the
      // loop, so the other entries still run.
      ADD_FAILURE() << "no error";
    } catch (const ConsoleError& error) {
      EXPECT_EQ(error.number(), 5);
      EXPECT_STREQ(error.what(), "Illegal function call");
    }
  }
}

TEST_F(ScreenTest, LimitsAreAccepted) {
  for (const UseCase& c : kLimits) {
    SCOPED_TRACE(c.what);
    RecordingDisplay fresh{kGameDisplay};
    TextScreen s{fresh, kGameDisplay};
    // Some entries hold their own EXPECT on the result; for the rest, returning without an
    // exception is the whole check.
    EXPECT_NO_THROW(c.use(s));
  }
}

// The cursor-visible flag is set before the position is tested, so a failing call still sets it.
TEST_F(ScreenTest, VisibilityIsSetBeforeThePositionFails) {
  EXPECT_THROW(screen.placeCursor(0, 1, 1), ConsoleError);
  EXPECT_TRUE(screen.cursorVisible());
  // The opposite value with a bad column: the flag goes off again, so it follows the argument
  // whichever coordinate is at fault.
  EXPECT_THROW(screen.placeCursor(1, 41, 0), ConsoleError);
  EXPECT_FALSE(screen.cursorVisible());
  // Neither failed call moved the cursor from its start position.
  EXPECT_EQ(screen.cursor(), (CursorPos{1, 1}));
}

}  // namespace
}  // namespace korv::testing
