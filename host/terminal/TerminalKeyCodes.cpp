/*
 * Turns the numbers of a key report into PC key presses, by code ranges and small tables indexed
 * from the start of their range; a code outside them yields no key.
 */
#include "host/terminal/TerminalKeyCodes.h"

#include <array>

namespace korv::terminal {

using pc::characterKey;
using pc::keypadKey;
using pc::textKey;

namespace {

constexpr char32_t kEnter = 13;

std::optional<KeyPress> none() {
  return std::nullopt;
}

}  // namespace

Held heldFromParameter(int parameter) {
  // A parameter of zero or less counts as no modifier; 6 leaves bits 5, Shift and Ctrl.
  const int bits = parameter > 0 ? parameter - 1 : 0;
  return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
}

std::optional<KeyPress> kittyFunctionalKey(int code, Held held) {
  constexpr int kKeypadZero = 57399;
  constexpr int kKeypadDecimal = 57409;
  constexpr int kKeypadEnter = 57414;
  constexpr int kKeypadLeft = 57417;
  constexpr int kKeypadBegin = 57427;
  constexpr int kCapsLock = 57358;
  constexpr int kScrollLock = 57359;
  constexpr int kNumLock = 57360;
  constexpr int kPause = 57362;
  if (code >= kKeypadZero && code < kKeypadDecimal) {
    return keypadKey(static_cast<char>('0' + (code - kKeypadZero)), held);
  }
  if (code == kKeypadDecimal) return keypadKey('.', held);
  if (code == kKeypadEnter) return textKey(kEnter, held);
  // Codes 57410 to 57416: 57413 gives index 3, '+'. Keypad Enter lies inside this range and must
  // be taken before it, or the table's placeholder 0 would become a key.
  if (code > kKeypadDecimal && code < kKeypadLeft) {
    // / * - + (Enter above) = ,
    constexpr std::array<char, 7> kSigns = {'/', '*', '-', '+', 0, '=', ','};
    // characterKey() is given no modifiers, so with Ctrl or Alt held the sign would pass as plain
    // typing.
    if (held.ctrl || held.alt) return none();
    return characterKey(static_cast<std::uint8_t>(kSigns[code - kKeypadDecimal - 1]));
  }
  if (code >= kKeypadLeft && code <= kKeypadBegin) {
    // The keypad's editing keys, as a keypad without Num Lock names them.
    constexpr std::array<char, 11> kKeys = {'4', '6', '8', '2', '9', '3', '7', '1', '0', '.', '5'};
    return keypadKey(kKeys[code - kKeypadLeft], held);
  }
  if (code == kCapsLock) return KeyPress{KeyPress::Kind::CapsLock, 0, kNoModifier};
  if (code == kScrollLock) return KeyPress{KeyPress::Kind::ScrollLock, 0, kNoModifier};
  if (code == kNumLock) return KeyPress{KeyPress::Kind::NumLock, 0, kNoModifier};
  // Pause without Ctrl falls through to no key.
  if (code == kPause && held.ctrl) return KeyPress{KeyPress::Kind::Break, 0, kNoModifier};
  return none();
}

}  // namespace korv::terminal
