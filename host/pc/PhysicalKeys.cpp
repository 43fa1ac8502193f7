/*
 * Maps physical keys, numbered by Usage, to PC key presses, and browser code names to those same
 * numbers. A browser's event passes through usageOfCode first and then pressOfKey, while a host
 * that already has the number starts at the second. Runs of letters, digits, function keys and
 * keypad digits are computed from their first key; the remaining keys are found in one table,
 * which both directions search. What a press means with modifiers is mostly left to textKey,
 * editKey and functionKey.
 */
#include "host/pc/PhysicalKeys.h"

namespace korv::pc {

namespace {

constexpr int kLetters = 26;
constexpr int kFunctionKeys = 12;
constexpr std::uint8_t kCtrlPrintScreen = 114;
constexpr char32_t kEnter = 13;
constexpr char32_t kEscape = 27;
constexpr char32_t kTab = 9;
constexpr char32_t kBackspace = 127;  // as textKey names the Backspace key
// The main row's digits 0 to 9 with Shift.
constexpr std::string_view kShiftedDigits = ")!@#$%^&*(";

// Tells namedKey how to read a table entry and which modifiers matter to it.
enum class Role : std::uint8_t {
  Text,        // types `plain`, or `shifted` with Shift
  KeypadSign,  // a keypad key that types `plain` whatever the locks
  KeypadKey,   // the keypad's point: Num Lock decides
  Edit,        // a separate cursor or editing key: `plain` is its EditKey
  CapsLock,
  NumLock,
  ScrollLock,  // Break with Ctrl, as on the first PC keyboards
  Pause,       // Break with Ctrl; nothing alone
  PrintScreen,
  Modifier,
};

// `plain` and `shifted` have a meaning only for the roles that use them; lock and modifier keys
// leave them 0.
struct NamedKey {
  Usage key;
  std::string_view code;  // KeyboardEvent.code; empty where browsers have no name of its own
  Role role;
  char32_t plain = 0;
  char32_t shifted = 0;
};

// Lets an EditKey travel in the `plain` field; namedKey casts it back for Role::Edit.
constexpr char32_t edit(EditKey key) {
  return static_cast<char32_t>(key);
}

// The keys outside the runs of letters, digits, function keys and keypad digits.
constexpr NamedKey kNamedKeys[] = {
    {usage::kEnter, "Enter", Role::Text, kEnter, kEnter},
    {usage::kEscape, "Escape", Role::Text, kEscape, kEscape},
    {usage::kBackspace, "Backspace", Role::Text, kBackspace, kBackspace},
    {usage::kTab, "Tab", Role::Text, kTab, kTab},
    {usage::kSpace, "Space", Role::Text, ' ', ' '},
    {0x2D, "Minus", Role::Text, '-', '_'},
    {0x2E, "Equal", Role::Text, '=', '+'},
    {0x2F, "BracketLeft", Role::Text, '[', '{'},
    {0x30, "BracketRight", Role::Text, ']', '}'},
    {0x31, "Backslash", Role::Text, '\\', '|'},
    {0x32, "", Role::Text, '\\', '|'},  // the key left of Enter on ISO keyboards
    {0x33, "Semicolon", Role::Text, ';', ':'},
    {0x34, "Quote", Role::Text, '\'', '"'},
    {0x35, "Backquote", Role::Text, '`', '~'},
    {0x36, "Comma", Role::Text, ',', '<'},
    {0x37, "Period", Role::Text, '.', '>'},
    {0x38, "Slash", Role::Text, '/', '?'},
    {0x64, "IntlBackslash", Role::Text, '\\', '|'},  // the key left of Z on ISO keyboards
    {usage::kCapsLock, "CapsLock", Role::CapsLock},
    {usage::kPrintScreen, "PrintScreen", Role::PrintScreen},
    {usage::kScrollLock, "ScrollLock", Role::ScrollLock},
    {usage::kPause, "Pause", Role::Pause},
    {usage::kInsert, "Insert", Role::Edit, edit(EditKey::Insert)},
    {usage::kHome, "Home", Role::Edit, edit(EditKey::Home)},
    {usage::kPageUp, "PageUp", Role::Edit, edit(EditKey::PageUp)},
    {usage::kDelete, "Delete", Role::Edit, edit(EditKey::Delete)},
    {usage::kEnd, "End", Role::Edit, edit(EditKey::End)},
    {usage::kPageDown, "PageDown", Role::Edit, edit(EditKey::PageDown)},
    {usage::kRight, "ArrowRight", Role::Edit, edit(EditKey::Right)},
    {usage::kLeft, "ArrowLeft", Role::Edit, edit(EditKey::Left)},
    {usage::kDown, "ArrowDown", Role::Edit, edit(EditKey::Down)},
    {usage::kUp, "ArrowUp", Role::Edit, edit(EditKey::Up)},
    {usage::kNumLock, "NumLock", Role::NumLock},
    {0x54, "NumpadDivide", Role::KeypadSign, '/'},
    {0x55, "NumpadMultiply", Role::KeypadSign, '*'},
    {0x56, "NumpadSubtract", Role::KeypadSign, '-'},
    {0x57, "NumpadAdd", Role::KeypadSign, '+'},
    {usage::kKeypadEnter, "NumpadEnter", Role::Text, kEnter, kEnter},
    {usage::kKeypadPoint, "NumpadDecimal", Role::KeypadKey, '.'},
    {0x67, "NumpadEqual", Role::KeypadSign, '='},
    {usage::kLeftCtrl, "ControlLeft", Role::Modifier},
    {usage::kLeftShift, "ShiftLeft", Role::Modifier},
    {usage::kLeftAlt, "AltLeft", Role::Modifier},
    {usage::kRightCtrl, "ControlRight", Role::Modifier},
    {usage::kRightShift, "ShiftRight", Role::Modifier},
    {usage::kRightAlt, "AltRight", Role::Modifier},
};

std::optional<KeyPress> none() {
  return std::nullopt;
}

KeyPress lockKey(KeyPress::Kind kind) {
  return {kind, 0, kNoModifier};
}

KeyPress breakKey() {
  return {KeyPress::Kind::Break, 0, kNoModifier};
}

// Ctrl and Alt combine with the key's own character, as the PC keyboard ignores Shift then.
std::optional<KeyPress> typedKey(char32_t plain, char32_t shifted, Held held) {
  // Ctrl+Shift+6 is thus looked up as '6', not '^', and Alt+Shift+1 as '1', which has an Alt code
  // where '!' has none. `held` is still passed on whole, because Shift+Tab has the same character
  // in both fields and textKey tells it from Tab by the modifier.
  const bool shiftCounts = held.shift && !held.ctrl && !held.alt;
  return textKey(shiftCounts ? shifted : plain, held);
}

std::optional<KeyPress> namedKey(const NamedKey& key, Held held) {
  switch (key.role) {
    case Role::Text:
      return typedKey(key.plain, key.shifted, held);
    case Role::KeypadSign:
      // Shift is ignored for these keys, while Ctrl or Alt leaves them without a code.
      if (held.ctrl || held.alt) return none();
      return characterKey(static_cast<std::uint8_t>(key.plain));
    case Role::KeypadKey:
      // The modifiers go along with the key, as the Num Lock state that decides its meaning is not
      // known here.
      return keypadKey(static_cast<char>(key.plain), held);
    case Role::Edit:
      return editKey(static_cast<EditKey>(key.plain), held);
    case Role::CapsLock:
      return lockKey(KeyPress::Kind::CapsLock);
    case Role::NumLock:
      return lockKey(KeyPress::Kind::NumLock);
    case Role::ScrollLock:
      // Ctrl is tested first, so Ctrl+ScrollLock gives Break and does not reach the console as a
      // lock key.
      return held.ctrl ? breakKey() : lockKey(KeyPress::Kind::ScrollLock);
    case Role::Pause:
      if (!held.ctrl) return none();
      return breakKey();
    case Role::PrintScreen:
      if (!held.ctrl || held.alt) return none();
      return extendedKey(kCtrlPrintScreen);
    case Role::Modifier:
      // A modifier gives no press of its own; it has an entry so that usageOfCode can find it by
      // name.
      return none();
  }
  return none();
}

// The number that a code name ends in after `prefix`, if it is one of first to last, written
// without leading zeros.
std::optional<int> numberAfter(std::string_view code, std::string_view prefix, int first,
                               int last) {
  if (!code.starts_with(prefix)) return std::nullopt;
  code.remove_prefix(prefix.size());
  // At most two digits keep the number below 100. "NumpadAdd" leaves "Add" and is turned away
  // here, so that usageOfCode goes on to find it in the table; "F01" fails for its leading zero.
  if (code.empty() || code.size() > 2 || (code.front() == '0' && code.size() > 1))
    return std::nullopt;
  int number = 0;
  for (const char c : code) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  // "F13" is well formed but past the twelve function keys, so it gives nothing.
  if (number < first || number > last) return std::nullopt;
  return number;
}

Usage mainRowDigit(int digit) {
  // The row runs from 1 to 9 and then 0, so 0 lies nine places after the 1 key.
  return static_cast<Usage>(digit == 0 ? usage::kOne + 9 : usage::kOne + digit - 1);
}

Usage keypadDigitKey(int digit) {
  return static_cast<Usage>(digit == 0 ? usage::kKeypadZero : usage::kKeypadOne + digit - 1);
}

}  // namespace

std::optional<int> keypadDigit(Usage key) {
  if (key == usage::kKeypadZero) return 0;
  // Relies on the keypad's 1 to 9 lying in one run that ends just before its 0.
  if (key >= usage::kKeypadOne && key < usage::kKeypadZero) return key - usage::kKeypadOne + 1;
  return std::nullopt;
}

std::optional<KeyPress> pressOfKey(Usage key, Held held) {
  // The letter is passed in lower case whatever is held; Shift reaches textKey through `held`.
  if (key >= usage::kA && key < usage::kA + kLetters) {
    return textKey(static_cast<char32_t>('a' + (key - usage::kA)), held);
  }
  if (key >= usage::kOne && key < usage::kOne + 10) {
    // The tenth key of the run wraps round to 0: (9 + 1) % 10. The third gives 3, typed as '#'
    // with Shift.
    const int digit = (key - usage::kOne + 1) % 10;
    return typedKey(static_cast<char32_t>('0' + digit),
                    static_cast<char32_t>(kShiftedDigits[static_cast<std::size_t>(digit)]), held);
  }
  if (key >= usage::kF1 && key < usage::kF1 + kFunctionKeys) {
    return functionKey(key - usage::kF1 + 1, held);
  }
  // Called for every keypad digit that is not taken for a number typed with Alt: PhysicalKeyboard
  // catches those before it comes here.
  if (const std::optional<int> digit = keypadDigit(key)) {
    return keypadKey(static_cast<char>('0' + *digit), held);
  }
  for (const NamedKey& named : kNamedKeys) {
    if (named.key == key) return namedKey(named, held);
  }
  // A key found in neither the runs nor the table gives no press.
  return none();
}

Usage usageOfCode(std::string_view code) {
  // The length is checked before the fourth character is read; "KeyC" gives the third key of the
  // letter run.
  if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') {
    return static_cast<Usage>(usage::kA + (code[3] - 'A'));
  }
  // The names that end in numbers are tried first; a name that only shares a prefix, such as
  // "NumpadEnter", falls through to the table.
  if (const auto digit = numberAfter(code, "Digit", 0, 9)) return mainRowDigit(*digit);
  if (const auto digit = numberAfter(code, "Numpad", 0, 9)) return keypadDigitKey(*digit);
  if (const auto number = numberAfter(code, "F", 1, kFunctionKeys)) {
    return static_cast<Usage>(usage::kF1 + *number - 1);
  }
  // The table holds an entry with an empty name, which an empty code would otherwise match.
  if (code.empty()) return usage::kNone;
  for (const NamedKey& named : kNamedKeys) {
    if (named.code == code) return named.key;
  }
  return usage::kNone;
}

}  // namespace korv::pc
