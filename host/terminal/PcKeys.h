#pragma once

#include <cstdint>
#include <optional>

#include "console/Key.h"

namespace korv::terminal {

// The modifiers a terminal reports with a key: the xterm and kitty parameter 1 + bits
// (Shift 1, Alt 2, Ctrl 4; the others are not keys of the PC keyboard and are ignored).
struct Held {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
  static Held fromParameter(int parameter);
  std::uint8_t modifiers() const;
};

// The separate cursor and editing keys.
enum class EditKey : std::uint8_t {
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  Insert,
  Delete,
  PageUp,
  PageDown
};

// Each returns the PC key press, or nothing where the PC keyboard has no code for the combination.
std::optional<KeyPress> editKey(EditKey key, Held held);
std::optional<KeyPress> functionKey(int number, Held held);  // F1-F12
// A key that types the Unicode character ch without modifiers (as the kitty protocol names keys,
// or as a character after Esc says Alt).
std::optional<KeyPress> textKey(char32_t ch, Held held);
// A key of the kitty protocol's private range: the keypad, the lock keys, Pause.
std::optional<KeyPress> kittyFunctionalKey(int code, Held held);

inline KeyPress characterKey(std::uint8_t code) {
  return {KeyPress::Kind::Character, code, kNoModifier};
}
inline KeyPress extendedKey(std::uint8_t code) {
  return {KeyPress::Kind::Extended, code, kNoModifier};
}
inline KeyPress keypadKey(char key, Held held) {
  return {KeyPress::Kind::Keypad, static_cast<std::uint8_t>(key), held.modifiers()};
}

}  // namespace korv::terminal
