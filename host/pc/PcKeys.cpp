/*
 * Translates keys, named by editing key, function key number or Unicode character, into PC key
 * presses, with an empty result where the combination has no code. Letters leave as Letter presses
 * with their modifiers, unlike the other keys here, whose modifiers are already worked into the
 * character or extended code. textKey sorts out letters, Esc and Tab first and then passes Ctrl
 * and Alt combinations to their own helpers.
 */
#include "host/pc/PcKeys.h"

#include <array>

#include "host/pc/Cp437.h"

namespace korv::pc {

namespace {

constexpr std::uint8_t kNoCode = 0;

struct EditCodes {
  std::uint8_t plain;
  std::uint8_t withCtrl;  // kNoCode where Ctrl with the key has no code
};
// In EditKey order.
constexpr std::array<EditCodes, 10> kEditCodes = {{
    {72, kNoCode},  // Up
    {80, kNoCode},  // Down
    {75, 115},      // Left
    {77, 116},      // Right
    {71, 119},      // Home
    {79, 117},      // End
    {82, kNoCode},  // Insert
    {83, kNoCode},  // Delete
    {73, 132},      // PageUp
    {81, 118},      // PageDown
}};

constexpr std::uint8_t kShiftTab = 15;
constexpr std::uint8_t kCtrlTwo = 3;  // Ctrl+2, the NUL key
constexpr std::uint8_t kAltOne = 120;
constexpr std::uint8_t kAltMinus = 130;
constexpr std::uint8_t kAltEquals = 131;
constexpr char32_t kEscape = 27;
constexpr char32_t kEnter = 13;
constexpr char32_t kTab = 9;
constexpr char32_t kBackspace = 127;
constexpr std::uint8_t kBackspaceCode = 8;
constexpr std::uint8_t kCtrlBackspace = 127;
constexpr std::uint8_t kCtrlEnter = 10;

std::optional<KeyPress> none() {
  return std::nullopt;
}

// Ctrl with a key that is not a letter: the few that give a control code.
std::optional<KeyPress> ctrlWith(char32_t ch) {
  switch (ch) {
    case '2':
    case '@':
    // Space shares the case but keeps its ordinary character, while 2 and @ give the extended
    // code.
    case ' ':
      return ch == ' ' ? characterKey(32) : extendedKey(kCtrlTwo);
    // Both characters of the key are listed, since callers may name it by the plain or the shifted
    // one.
    case '6':
    case '^':
      return characterKey(30);
    case '-':
    case '_':
      return characterKey(31);
    case '[':
      return characterKey(27);
    case '\\':
      return characterKey(28);
    case ']':
      return characterKey(29);
    case kEnter:
      return characterKey(kCtrlEnter);
    case kBackspace:
      return characterKey(kCtrlBackspace);
    default:
      return none();
  }
}

std::optional<KeyPress> altWith(char32_t ch) {
  // The codes run on from the 1 key: Alt+1 gives 120 and Alt+9 gives 128, and 0 follows the 9 with
  // 129.
  if (ch >= '1' && ch <= '9') return extendedKey(static_cast<std::uint8_t>(kAltOne + (ch - '1')));
  if (ch == '0') return extendedKey(kAltOne + 9);
  if (ch == '-') return extendedKey(kAltMinus);
  if (ch == '=') return extendedKey(kAltEquals);
  if (ch == ' ') return characterKey(32);
  return none();
}

}  // namespace

std::uint8_t Held::modifiers() const {
  return static_cast<std::uint8_t>((shift ? kShift : 0) | (ctrl ? kCtrl : 0) | (alt ? kAlt : 0));
}

std::optional<KeyPress> editKey(EditKey key, Held held) {
  // The table is indexed by the enumerator's value, so its rows must stay in step with EditKey.
  // Shift makes no difference to these keys.
  const EditCodes codes = kEditCodes[static_cast<std::size_t>(key)];
  if (held.alt) return none();
  const std::uint8_t code = held.ctrl ? codes.withCtrl : codes.plain;
  if (code == kNoCode) return none();
  return extendedKey(code);
}

std::optional<KeyPress> functionKey(int number, Held held) {
  if (number < 1 || number > 12) return none();
  // F1-F10 come in blocks of ten by modifier, F11 and F12 in pairs; Alt wins over Ctrl over Shift.
  const int block = held.alt ? 3 : held.ctrl ? 2 : held.shift ? 1 : 0;
  // F1 gives 59 alone, 84 with Shift, 94 with Ctrl and 104 with Alt. The plain block does not fit
  // the formula of the others, hence its own base.
  if (number <= 10)
    return extendedKey(static_cast<std::uint8_t>((block == 0 ? 58 : 73 + 10 * block) + number));
  // F11 alone gives 133, and Shift+F12 gives 133 + 2 + 1 = 136.
  return extendedKey(static_cast<std::uint8_t>(133 + 2 * block + (number - 11)));
}

std::optional<KeyPress> textKey(char32_t ch, Held held) {
  // Must come before the letters, which would otherwise leave with both modifiers set.
  if (held.ctrl && held.alt) return none();
  // Letters are always reported in upper case. A character that arrives as a capital implies
  // Shift, so 'A' without modifiers and 'a' with Shift give the same press.
  if (ch >= 'a' && ch <= 'z')
    ch -= 'a' - 'A';
  else if (ch >= 'A' && ch <= 'Z')
    held.shift = true;
  if (ch >= 'A' && ch <= 'Z') {
    return KeyPress{KeyPress::Kind::Letter, static_cast<std::uint8_t>(ch), held.modifiers()};
  }
  // Esc and Tab are settled before the Ctrl and Alt helpers, which have no entries for them.
  if (ch == kEscape) return held.ctrl || held.alt ? none() : characterKey(27);
  if (ch == kTab) {
    if (held.ctrl || held.alt) return none();
    return held.shift ? extendedKey(kShiftTab) : characterKey(9);
  }
  if (held.ctrl) return ctrlWith(ch);
  if (held.alt) return altWith(ch);
  if (ch == kEnter) return characterKey(13);
  // The key is named by 127 but types code 8; 127 is what it gives with Ctrl.
  if (ch == kBackspace) return characterKey(kBackspaceCode);
  const std::optional<std::uint8_t> code = codeOf(ch);
  if (!code) return none();
  return characterKey(*code);
}

}  // namespace korv::pc
