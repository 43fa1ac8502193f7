#pragma once

#include <cstdint>
#include <optional>

#include "console/Key.h"

namespace korv::pc {

// The modifier keys held with a key.
struct Held {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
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

inline KeyPress characterKey(std::uint8_t code) {
  return {KeyPress::Kind::Character, code, kNoModifier};
}
inline KeyPress extendedKey(std::uint8_t code) {
  return {KeyPress::Kind::Extended, code, kNoModifier};
}
inline KeyPress keypadKey(char key, Held held) {
  return {KeyPress::Kind::Keypad, static_cast<std::uint8_t>(key), held.modifiers()};
}

}  // namespace korv::pc
