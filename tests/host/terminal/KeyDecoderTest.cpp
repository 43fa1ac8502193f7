/*
 * Feeds byte strings to a KeyDecoder and compares what comes out with lists written by hand. Bytes
 * go in through feed, one call for each terminal read, which adds events to the caller's vector;
 * expire plays the timeout, so no clock is needed, and pending tells whether a started sequence is
 * held. The decoder keeps state between calls, so each table row gets one of its own. One table
 * looks at key presses only, another at whole events, where the terminal's answers appear, and a
 * test between them follows pending step by step.
 */
#include "host/terminal/KeyDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korv::terminal {
namespace {

using namespace std::string_literals;

// Carries no modifiers even for control codes: the byte 3 is expected as ch(3), while the kitty
// form of the same key, which names its modifier, is expected as letter('C', kCtrl).
KeyPress ch(int code) {
  return {KeyPress::Kind::Character, static_cast<std::uint8_t>(code), kNoModifier};
}
// Extended codes are numbered apart from characters, so the kind matters as much as the code:
// ext(72) is the Up arrow, ch(72) would be the character H.
KeyPress ext(int code) {
  return {KeyPress::Kind::Extended, static_cast<std::uint8_t>(code), kNoModifier};
}
// The letter is given as a capital whichever case was sent, and only kShift tells the two apart:
// the byte a is letter('A'), the byte Q is letter('Q', kShift).
KeyPress letter(char c, std::uint8_t modifiers = kNoModifier) {
  return {KeyPress::Kind::Letter, static_cast<std::uint8_t>(c), modifiers};
}
// Keypad keys are named by their digit or point, even when the terminal reports the editing key on
// the same cap: kitty's 57417, keypad Left, is expected as keypad('4'). The keypad's plus sign and
// Enter are expected as plain characters instead.
KeyPress keypad(char c, std::uint8_t modifiers = kNoModifier) {
  return {KeyPress::Kind::Keypad, static_cast<std::uint8_t>(c), modifiers};
}

// One row of the key table. With timeout false, bytes still held at the end yield nothing, which
// is how a lone Esc can expect no keys in one row and ch(27) in another.
struct Case {
  const char* what;
  std::vector<std::string> reads;  // the bytes of each read, in order
  bool timeout;                    // no further byte comes in time after the last read
  std::vector<KeyPress> keys;
};

// Runs one row through a fresh decoder, since a row may leave a sequence half read, and that would
// spoil the next row's first bytes.
std::vector<KeyPress> decode(const Case& c) {
  KeyDecoder decoder;
  std::vector<InputEvent> events;
  for (const std::string& read : c.reads) decoder.feed(read, events);
  // Must come after the last read: expiring between reads would break up the sequences that the
  // split rows expect to be joined.
  if (c.timeout) decoder.expire(events);
  std::vector<KeyPress> keys;
  for (const InputEvent& e : events) {
    // Answers and other events are dropped here, so a row expecting no keys proves only that no
    // key came out, not that nothing was reported.
    if (e.type == InputEvent::Type::Key) keys.push_back(e.key);
  }
  return keys;
}

// Bytes to the PC key presses they stand for, in every form common terminals send.
TEST(KeyDecoder, TurnsTerminalBytesIntoPcKeys) {
  // Some literals are cut in two because a hex escape takes in all hex digits after it: without
  // the cut, the 1 after \x1b would join the escape. The s suffix keeps a NUL that a plain literal
  // would end at. In sequences with a modifier parameter, it is 1 plus the bits Shift 1, Alt 2 and
  // Ctrl 4, so 5 is Ctrl and 4 is Alt+Shift; 69 is 1 + 4 + 64, Ctrl with a lock bit that is
  // ignored.
  const std::vector<Case> cases = {
      // Plain keys: letters as letter keys (Shift for capitals), control codes as characters.
      {"small letter", {"a"}, false, {letter('A')}},
      {"capital letter", {"Q"}, false, {letter('Q', kShift)}},
      {"digits and signs", {"1]@ "}, false, {ch('1'), ch(']'), ch('@'), ch(' ')}},
      {"Enter", {"\r"}, false, {ch(13)}},
      {"Ctrl+Enter", {"\n"}, false, {ch(10)}},
      {"Tab", {"\t"}, false, {ch(9)}},
      {"Backspace as DEL", {"\x7f"}, false, {ch(8)}},
      {"Backspace as BS", {"\b"}, false, {ch(8)}},
      {"Ctrl+C and Ctrl+Z", {"\x03\x1a"}, false, {ch(3), ch(26)}},
      {"Ctrl+\\ Ctrl+] Ctrl+^ Ctrl+_",
       {"\x1c\x1d\x1e\x1f"},
       false,
       {ch(28), ch(29), ch(30), ch(31)}},
      {"NUL is Ctrl+2", {"\0"s}, false, {ext(3)}},
      // Esc alone, told from a sequence by the timeout.
      {"Esc alone", {"\x1b"}, true, {ch(27)}},
      {"Esc waits for the timeout", {"\x1b"}, false, {}},
      {"Esc twice", {"\x1b\x1b"}, true, {ch(27), ch(27)}},
      {"Esc before an arrow", {"\x1b\x1b[A"}, false, {ch(27), ext(72)}},
      // Cursor and editing keys.
      {"arrows CSI", {"\x1b[A\x1b[B\x1b[C\x1b[D"}, false, {ext(72), ext(80), ext(77), ext(75)}},
      {"arrows SS3", {"\x1bOA\x1bOB\x1bOC\x1bOD"}, false, {ext(72), ext(80), ext(77), ext(75)}},
      {"Home in every form",
       {"\x1b[H\x1bOH\x1b[1~\x1b[7~"},
       false,
       {ext(71), ext(71), ext(71), ext(71)}},
      {"End in every form",
       {"\x1b[F\x1bOF\x1b[4~\x1b[8~"},
       false,
       {ext(79), ext(79), ext(79), ext(79)}},
      {"Ins Del PgUp PgDn",
       {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~"},
       false,
       {ext(82), ext(83), ext(73), ext(81)}},
      {"Ctrl+Left, Ctrl+Right", {"\x1b[1;5D\x1b[1;5C"}, false, {ext(115), ext(116)}},
      {"Ctrl+Home, Ctrl+End", {"\x1b[1;5H\x1b[4;5~"}, false, {ext(119), ext(117)}},
      {"Ctrl+PgUp, Ctrl+PgDn", {"\x1b[5;5~\x1b[6;5~"}, false, {ext(132), ext(118)}},
      {"Shift leaves editing keys as they are", {"\x1b[1;2A\x1b[3;2~"}, false, {ext(72), ext(83)}},
      {"no code for Ctrl+Up, Alt+Left, Ctrl+Del", {"\x1b[1;5A\x1b[1;3D\x1b[3;5~"}, false, {}},
      {"rxvt Ctrl+Home, Shift+Up, Ctrl+Left",
       {"\x1b[7^\x1b[a\x1bOd"},
       false,
       {ext(119), ext(72), ext(115)}},
      {"Shift+Tab", {"\x1b[Z"}, false, {ext(15)}},
      // Function keys.
      {"F1-F4 SS3", {"\x1bOP\x1bOQ\x1bOR\x1bOS"}, false, {ext(59), ext(60), ext(61), ext(62)}},
      {"F1-F4 CSI ~",
       {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~"},
       false,
       {ext(59), ext(60), ext(61), ext(62)}},
      {"F1 Linux console", {"\x1b[[A"}, false, {ext(59)}},
      {"F5 F10 F11 F12",
       {"\x1b[15~\x1b[21~\x1b[23~\x1b[24~"},
       false,
       {ext(63), ext(68), ext(133), ext(134)}},
      {"F1 with Shift, Ctrl, Alt",
       {"\x1b[1;2P\x1b[1;5P\x1b[1;3P"},
       false,
       {ext(84), ext(94), ext(104)}},
      {"F1 with Shift, old form", {"\x1bO2P"}, false, {ext(84)}},
      {"F5 with Shift, F12 with Alt", {"\x1b[15;2~\x1b[24;3~"}, false, {ext(88), ext(140)}},
      // Alt with a key (Esc before it).
      {"Alt+letter", {"\x1bq\x1bQ"}, false, {letter('Q', kAlt), letter('Q', kAlt | kShift)}},
      {"Alt+digits and - =",
       {"\x1b"
        "1\x1b"
        "0\x1b-\x1b="},
       false,
       {ext(120), ext(129), ext(130), ext(131)}},
      {"Alt+O after the timeout", {"\x1bO"}, true, {letter('O', kAlt)}},
      {"Alt+P after the timeout", {"\x1bP"}, true, {letter('P', kAlt | kShift)}},
      {"Alt+P and a letter", {"\x1bPa"}, false, {letter('P', kAlt | kShift), letter('A')}},
      {"no code for Alt+Backspace, Alt+Enter, Alt+[", {"\x1b\x7f\x1b\r\x1b["}, true, {}},
      // UTF-8 to code page 437.
      {"accented letter", {"\xc3\xa9"}, false, {ch(130)}},
      {"box drawing, pin, smiling face",
       {"\xe2\x94\x80\xce\xa9\xe2\x98\xba"},
       false,
       {ch(196), ch(234), ch(1)}},
      {"no code: euro sign, emoji", {"\xe2\x82\xac\xf0\x9f\x98\x80"}, false, {}},
      {"Alt with a UTF-8 character",
       {"\x1b\xc3\xa9"
        "a"},
       false,
       {letter('A')}},
      {"invalid UTF-8 dropped, next byte kept",
       {"\xc3(\x80\xc0\x80\xed\xa0\x80"
        "b"},
       false,
       {ch('('), letter('B')}},
      // Sequences split across reads.
      {"CSI split", {"\x1b", "[1;", "5D"}, false, {ext(115)}},
      {"SS3 split", {"\x1bO", "P"}, false, {ext(59)}},
      {"UTF-8 split", {"\xe2\x94", "\x80"}, false, {ch(196)}},
      // Unknown and broken sequences are dropped whole.
      {"unknown tilde code", {"\x1b[99~x"}, false, {letter('X')}},
      {"unknown final",
       {"\x1b[1;5x"
        "y"},
       false,
       {letter('Y')}},
      {"unfinished CSI at the timeout", {"\x1b[1;5"}, true, {}},
      {"control code breaks a sequence", {"\x1b[1;\x03"}, false, {ch(3)}},
      {"overlong parameters", {"\x1b[" + std::string(100, '1') + "~z"}, false, {letter('Z')}},
      {"mouse, focus, paste marks", {"\x1b[<0;10;20M\x1b[I\x1b[200~\x1b[201~"}, false, {}},
      {"terminal answers are no keys", {"\x1b[?62;22c\x1b[?1u"}, false, {}},
      // The kitty keyboard protocol and xterm's modified keys.
      {"kitty Esc", {"\x1b[27u"}, false, {ch(27)}},
      {"kitty Ctrl+letter", {"\x1b[99;5u"}, false, {letter('C', kCtrl)}},
      {"kitty Alt+Shift+letter", {"\x1b[97;4u"}, false, {letter('A', kAlt | kShift)}},
      {"kitty Ctrl+2, Alt+1, Ctrl+Enter",
       {"\x1b[50;5u\x1b[49;3u\x1b[13;5u"},
       false,
       {ext(3), ext(120), ch(10)}},
      {"kitty keypad digits",
       {"\x1b[57399u\x1b[57408;2u"},
       false,
       {keypad('0'), keypad('9', kShift)}},
      {"kitty keypad editing keys",
       {"\x1b[57417u\x1b[57426u\x1b[57427u"},
       false,
       {keypad('4'), keypad('.'), keypad('5')}},
      {"kitty keypad signs and Enter", {"\x1b[57413u\x1b[57414u"}, false, {ch('+'), ch(13)}},
      {"kitty lock state bits ignored", {"\x1b[99;69u"}, false, {letter('C', kCtrl)}},
      {"kitty release ignored", {"\x1b[97;1:3u"}, false, {}},
      {"kitty Ctrl+Pause is Ctrl+Break", {"\x1b[57362;5u"}, false, {{KeyPress::Kind::Break, 0, 0}}},
      {"xterm modifyOtherKeys", {"\x1b[27;5;99~"}, false, {letter('C', kCtrl)}},
      {"keypad in application mode",
       {"\x1bOp\x1bOn\x1bOM"},
       false,
       {keypad('0'), keypad('.'), ch(13)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Compares the whole list, so order and surplus keys count; a failing row does not stop the
    // later ones.
    EXPECT_EQ(decode(c), c.keys);
  }
}

// A started sequence makes the decoder wait; only the timeout or the rest of it ends the wait.
TEST(KeyDecoder, TellsWhenItWaitsForTheRestOfASequence) {
  KeyDecoder decoder;
  std::vector<InputEvent> events;
  decoder.feed("\x1b[1", events);
  EXPECT_TRUE(decoder.pending());
  decoder.feed(";5C", events);
  EXPECT_FALSE(decoder.pending());
  // The first byte of a two-byte UTF-8 character is held just like an unfinished escape sequence.
  decoder.feed("\xc3", events);
  EXPECT_TRUE(decoder.pending());
  decoder.expire(events);
  EXPECT_FALSE(decoder.pending());
  // The one event comes from the completed Ctrl+Right; the lone UTF-8 byte was dropped by expire
  // without producing any.
  ASSERT_EQ(events.size(), 1u);
}

// The key stays empty and the value defaults to 0, because events are compared whole: device
// attributes are expected with value 0, though the bytes carry 62.
InputEvent answer(InputEvent::Type type, int value = 0) {
  return {type, KeyPress{}, value};
}
InputEvent key(KeyPress press) {
  return {InputEvent::Type::Key, press, 0};
}

// Has no timeout field: each row must settle by its bytes alone, and pending is checked after the
// last read.
struct AnswerCase {
  const char* what;
  std::vector<std::string> reads;
  std::vector<InputEvent> events;
};

// The terminal's answers to the start-up questions come out as answers, not keys, in the forms
// terminals give them. Once the primary device attributes have come no answer follows, and Esc P
// is Alt+P at once.
TEST(KeyDecoder, ReportsTheTerminalsAnswers) {
  using Type = InputEvent::Type;
  // A cursor style's value is the digit before the space and q, not the 0 or 1 after Esc P: the
  // reply with 0$r2 gives 2. In the split row even the closing Esc and backslash arrive in
  // separate reads. In the row cut short, the Esc that is not followed by a backslash starts a new
  // sequence, so the arrow key is kept.
  const std::vector<AnswerCase> cases = {
      {"kitty flags, device attributes",
       {"\x1b[?1u\x1b[?62;c"},
       {answer(Type::KittyFlags, 1), answer(Type::DeviceAttributes)}},
      {"terminal type", {"\x1b[>85;95;0c"}, {answer(Type::TerminalType, 85)}},
      {"cursor style, 1 for a valid request",
       {"\x1bP1$r4 q\x1b\\"},
       {answer(Type::CursorStyle, 4)}},
      {"cursor style, 0 for a valid request",
       {"\x1bP0$r2 q\x1b\\"},
       {answer(Type::CursorStyle, 2)}},
      {"cursor style split across reads",
       {"\x1bP1$", "r6 q\x1b", "\\"},
       {answer(Type::CursorStyle, 6)}},
      {"a request refused, another setting", {"\x1bP0$r\x1b\\\x1bP1$r0m\x1b\\"}, {}},
      {"a string cut short by a key", {"\x1bP1$r\x1b[A"}, {key(ext(72))}},
      {"Esc P after the device attributes",
       {"\x1b[?62c\x1bP1"},
       {answer(Type::DeviceAttributes), key(letter('P', kAlt | kShift)), key(ch('1'))}},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A decoder shared between rows would fail: the first row brings the device attributes, after
    // which Esc P is read as Alt+P and no longer opens an answer.
    KeyDecoder decoder;
    std::vector<InputEvent> events;
    for (const std::string& read : c.reads) decoder.feed(read, events);
    // For the last row this shows that Esc P was not held back as the start of a string; expire is
    // not called, so nothing else could have released it.
    EXPECT_FALSE(decoder.pending());
    EXPECT_EQ(events, c.events);
  }
}

}  // namespace
}  // namespace korv::terminal
