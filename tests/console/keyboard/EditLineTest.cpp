/*
 * Checks the line editor by feeding it keys one at a time and comparing its text, cursor, insert
 * mode and reported outcome with the expected ones. The table-driven tests build their sequences
 * from small key helpers and give each case a new EditLine, so that nothing carries over from the
 * last one. The tests of the full line, of the first changed character and of the end of input
 * send a run of keys through one line instead, so there each check depends on the calls before it.
 */
#include "console/EditLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/KeyCodes.h"

namespace korv {
namespace {

// The cast keeps codes above 127 positive where char is signed.
Key ch(char c) {
  return {Key::Kind::Character, static_cast<std::uint8_t>(c)};
}
Key ext(std::uint8_t code) {
  return {Key::Kind::Extended, code};
}
// These are the extended keys; a control-letter twin such as ch(chr::kHome) is a different Key,
// told apart by its kind, and is written out where it is tested.
const Key kHome = ext(scan::kHome);
const Key kEnd = ext(scan::kEnd);
const Key kLeft = ext(scan::kLeft);
const Key kRight = ext(scan::kRight);
const Key kIns = ext(scan::kIns);
const Key kDel = ext(scan::kDel);
const Key kWordLeft = ext(scan::kCtrlLeft);
const Key kWordRight = ext(scan::kCtrlRight);
const Key kBackspace = ch(chr::kBackspace);
const Key kTab = ch(chr::kTab);
const Key kEsc = ch(chr::kEsc);

// The cursor counts from 0, so at the end of the line it equals the length of the text.
struct Typing {
  std::vector<Key> keys;
  std::string text;
  std::size_t cursor;
};

std::vector<Key> keysOf(const std::string& text) {
  std::vector<Key> keys;
  for (char c : text) keys.push_back(ch(c));
  return keys;
}

// The left operand is a copy, so the append leaves the caller's keys alone. With this a case reads
// as typed text followed by editing keys.
std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Extended codes stand as numbers in angle brackets so that they are not taken for characters: 'A'
// and then ext(15) gives "A<15>".
std::string describe(const std::vector<Key>& keys) {
  std::string out;
  for (const Key& key : keys) {
    out += key.kind == Key::Kind::Extended ? "<" + std::to_string(key.code) + ">"
                                           : std::string(1, static_cast<char>(key.code));
  }
  return out;
}

// Key sequences and the line and cursor they leave.
TEST(EditLine, KeySequencesGiveTheirLine) {
  // A new line overtypes: after "ABC" and Home, X replaces A. Left and Backspace on "ABC" move the
  // cursor from 3 to 2 and take out B, leaving "AC" with the cursor at 1. Right inside the text
  // only moves, but at its end it adds a blank, so "AB" becomes "AB " with the cursor at 3. Tab
  // after "ABC" enters five blanks, from 3 to 8, and X then lands at 8; from 8 it enters a full
  // eight.
  const Typing cases[] = {
      {keysOf("ABC") + std::vector{kHome, ch('X')}, "XBC", 1},
      {keysOf("ABC") + std::vector{kHome, kIns, ch('X')}, "XABC", 1},
      // Home switches insert mode off again.
      {keysOf("ABC") + std::vector{kIns, kHome, ch('X')}, "XBC", 1},
      {keysOf("ABC") + std::vector{kHome, kBackspace}, "BC", 0},
      {keysOf("ABC") + std::vector{kBackspace}, "AB", 2},
      {keysOf("ABC") + std::vector{kLeft, kBackspace}, "AC", 1},
      {std::vector{kBackspace}, "", 0},
      {keysOf("AB") + std::vector{kRight}, "AB ", 3},
      {keysOf("AB") + std::vector{kLeft, kRight}, "AB", 2},
      {keysOf("ABC") + std::vector{kLeft, kDel}, "AB", 2},
      {keysOf("ABC") + std::vector{kDel}, "ABC", 3},
      {keysOf("ABC") + std::vector{kHome, kLeft, kEnd}, "ABC", 3},
      {keysOf("ABC") + std::vector{kEsc}, "", 0},
      {keysOf("ABC") + std::vector{ch(chr::kCtrlU), ch('Z')}, "Z", 1},
      {keysOf("ABCD") + std::vector{kLeft, kLeft, ch(chr::kCtrlE)}, "AB", 2},
      {keysOf("ABCD") + std::vector{kLeft, kLeft, ext(scan::kCtrlEnd)}, "AB", 2},
      // The control-letter twins of the editing keys.
      {keysOf("ABC") + std::vector{ch(chr::kHome), ch(chr::kCursorRight), ch('X')}, "AXC", 2},
      {keysOf("ABC") + std::vector{ch(chr::kCursorLeft), ch(chr::kCtrlR), ch('X')}, "ABXC", 3},
      {keysOf("AB") + std::vector{kHome, ch(chr::kCtrlN), ch('X')}, "ABX", 3},
      // Tab enters blanks up to the next multiple of 8, in insert mode pushing the rest on.
      {std::vector{kTab}, "        ", 8},
      {keysOf("ABC") + std::vector{kTab, ch('X')}, "ABC     X", 9},
      {keysOf("ABCDEFGH") + std::vector{kTab}, "ABCDEFGH        ", 16},
      {keysOf("ABC") + std::vector{kHome, kIns, kTab}, "        ABC", 8},
      // Control letters that are entered as characters.
      {std::vector{ch(1), ch(4), ch(15), ch(26)}, "\x01\x04\x0f\x1a", 4},
      // Keys that do nothing to the line.
      {keysOf("AB") + std::vector{ext(scan::kUp), ext(scan::kDown), ext(scan::kF1), ch(7)}, "AB",
       2},
      {keysOf("AB") + std::vector{ch(chr::kLineFeed), ch(chr::kCtrlT), ext(scan::kF12)}, "AB", 2},
  };
  for (const Typing& c : cases) {
    SCOPED_TRACE("keys: " + describe(c.keys));
    EditLine line;
    for (const Key& key : c.keys) line.handle(key);
    EXPECT_EQ(line.text(), c.text);
    EXPECT_EQ(line.cursor(), c.cursor);
  }
}

// Words are letters and digits; the moves stop at the start and the end of the line.
TEST(EditLine, WordMoves) {
  struct Move {
    std::size_t from;
    Key key;
    std::size_t to;
  };
  // The words start at 0, 5 and 11, and the line ends at 12. The digit at 8 belongs to the word
  // begun at 5, so a move right from 6 goes to 11; from 11 no further word follows and the cursor
  // goes to 12.
  const std::string text = "ONE, TWO3  x";
  const Move cases[] = {
      {12, kWordLeft, 11},     {11, kWordLeft, 5},   {7, kWordLeft, 5},
      {5, kWordLeft, 0},       {2, kWordLeft, 0},    {0, kWordLeft, 0},
      {0, kWordRight, 5},      {3, kWordRight, 5},   {6, kWordRight, 11},
      {11, kWordRight, 12},    {12, kWordRight, 12}, {12, ch(chr::kCtrlB), 11},
      {0, ch(chr::kCtrlF), 5},
  };
  for (const Move& c : cases) {
    SCOPED_TRACE("from " + std::to_string(c.from) + " key " + std::to_string(c.key.code));
    EditLine line;
    for (const Key& key : keysOf(text)) line.handle(key);
    line.handle(kHome);
    // No case starts beyond 12, the length of the text, so these steps add no blanks; one step
    // more would change the text compared below.
    for (std::size_t i = 0; i < c.from; ++i) line.handle(kRight);
    // Switched on just before the move, so that the last check shows the move switching it off,
    // even where the cursor has nowhere to go.
    line.handle(kIns);
    line.handle(c.key);
    EXPECT_EQ(line.cursor(), c.to);
    EXPECT_EQ(line.text(), text);
    EXPECT_FALSE(line.insertMode());
  }
}

// Which keys leave insert mode on, and which switch it off.
TEST(EditLine, InsertModeSurvivesOnlyEditingOfCharacters) {
  const std::vector<Key> keepers = {ch('X'),        kBackspace,     kDel,           kTab,
                                    ext(scan::kF1), ext(scan::kUp), ch(chr::kCtrlT)};
  // Line feed belongs here although it leaves the text alone, whereas F1, Up and Ctrl+T do nothing
  // to the line and keep the mode.
  const std::vector<Key> switchers = {kHome,
                                      kEnd,
                                      kLeft,
                                      kRight,
                                      kWordLeft,
                                      kWordRight,
                                      kEsc,
                                      ch(chr::kCtrlE),
                                      ch(chr::kLineFeed),
                                      ch(chr::kHome),
                                      ch(chr::kCtrlN),
                                      ch(chr::kCtrlU),
                                      ch(chr::kCtrlB),
                                      ch(chr::kCtrlF),
                                      ch(chr::kCursorLeft),
                                      ch(chr::kCursorRight)};
  for (const Key& key : keepers) {
    EditLine line;
    line.handle(ch('A'));
    // Insert mode starts off and this key toggles it, so one press turns it on.
    line.handle(kIns);
    line.handle(key);
    EXPECT_TRUE(line.insertMode()) << describe({key});
  }
  for (const Key& key : switchers) {
    EditLine line;
    line.handle(ch('A'));
    line.handle(kIns);
    line.handle(key);
    EXPECT_FALSE(line.insertMode()) << describe({key});
  }
}

// Refused keys ring the bell; the function keys and Ctrl+T are silent.
TEST(EditLine, BellForRefusedKeysOnly) {
  const Key bells[] = {ext(scan::kUp),
                       ext(scan::kDown),
                       ext(scan::kPgUp),
                       ext(scan::kCtrlHome),
                       ext(15),
                       ext(16),
                       ext(84),
                       ch(chr::kBell),
                       ch(chr::kFormFeed),
                       ch(chr::kCursorUp),
                       ch(chr::kCursorDown)};
  // Left is tried on an empty line here: a move that cannot go anywhere is not a refused key.
  const Key silent[] = {ext(scan::kF1),  ext(scan::kF10),    ext(scan::kF11), ext(scan::kF12),
                        ch(chr::kCtrlT), ch(chr::kLineFeed), kLeft,           ch('A')};
  for (const Key& key : bells) {
    EditLine line;
    EXPECT_TRUE(line.handle(key).bell) << describe({key});
    // A refused control character must not be entered either.
    EXPECT_EQ(line.text(), "");
  }
  for (const Key& key : silent) {
    EditLine line;
    EXPECT_FALSE(line.handle(key).bell) << describe({key});
  }
}

// The line holds 255 characters: a 256th is refused with the bell, in either mode, and so is a
// Tab's blank that would not fit; overtyping a full line is still allowed.
TEST(EditLine, FullLineRefusesMoreCharacters) {
  EditLine line;
  for (int i = 0; i < 255; ++i) EXPECT_FALSE(line.handle(ch('A')).bell);
  EXPECT_TRUE(line.handle(ch('B')).bell);
  // At the end of the line Right would add a blank as character 256, so it is refused like a typed
  // character.
  EXPECT_TRUE(line.handle(kRight).bell);
  EXPECT_TRUE(line.handle(kTab).bell);
  EXPECT_EQ(line.text(), std::string(255, 'A'));
  line.handle(kHome);
  line.handle(kIns);
  // Inserting would push the last character past the limit even though the cursor is at 0. The
  // second Ins turns the mode off, and the same key then replaces the first A, leaving 254 of
  // them.
  EXPECT_TRUE(line.handle(ch('B')).bell);
  line.handle(kIns);
  EXPECT_FALSE(line.handle(ch('B')).bell);
  EXPECT_EQ(line.text(), "B" + std::string(254, 'A'));

  EditLine tabbed;
  for (int i = 0; i < 250; ++i) tabbed.handle(ch('A'));
  // From 250 the next multiple of 8 is 256, which takes six blanks. Five fit and stay, and the
  // sixth rings the bell: a Tab is not undone when it only partly fits.
  EXPECT_TRUE(tabbed.handle(kTab).bell);
  EXPECT_EQ(tabbed.text(), std::string(250, 'A') + std::string(5, ' '));
}

// What a key reports for redrawing: the first character that changed.
TEST(EditLine, ReportsTheFirstChangedCharacter) {
  EditLine line;
  for (const Key& key : keysOf("ABCD")) line.handle(key);
  // Each step works on what the last one left. Left moves from 4 to 3, Backspace takes out C at 2,
  // and after Home, Del takes out A at 0, leaving "BD". Tab then overtypes from 0 and leaves the
  // cursor at 8, yet Esc reports 0, since the whole line goes. The second Esc finds an empty line
  // and changes nothing.
  EXPECT_EQ(line.handle(kLeft).changedFrom, std::nullopt);
  EXPECT_EQ(line.handle(kBackspace).changedFrom, 2u);
  EXPECT_EQ(line.handle(kHome).changedFrom, std::nullopt);
  EXPECT_EQ(line.handle(kDel).changedFrom, 0u);
  EXPECT_EQ(line.handle(kTab).changedFrom, 0u);
  EXPECT_EQ(line.handle(kEsc).changedFrom, 0u);
  EXPECT_EQ(line.handle(kEsc).changedFrom, std::nullopt);
}

// Enter accepts wherever the cursor stands; Ctrl+C and Ctrl+Break stop.
TEST(EditLine, EnterAcceptsAndBreakStops) {
  EditLine line;
  for (const Key& key : keysOf("ABC")) line.handle(key);
  line.handle(kHome);
  // The cursor is at 0 here and the whole text is still kept. The outcome only reports the end:
  // the same line goes on to take the two keys below.
  EXPECT_EQ(line.handle(ch(chr::kEnter)).end, EditOutcome::End::Accept);
  EXPECT_EQ(line.text(), "ABC");
  EXPECT_EQ(line.handle(ch(chr::kCtrlC)).end, EditOutcome::End::Break);
  // Ctrl+Break is known by its kind, while Ctrl+C comes as an ordinary character code.
  EXPECT_EQ(line.handle(Key{Key::Kind::Break, 0}).end, EditOutcome::End::Break);
}

}  // namespace
}  // namespace korv
