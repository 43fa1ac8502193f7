#pragma once

#include <cstdint>

namespace korv {

// Held modifier keys, as a host reports them with a key press.
enum Modifier : std::uint8_t { kNoModifier = 0, kShift = 1, kCtrl = 2, kAlt = 4 };

// One key press as a host reports it. Where the host knows the physical key (a letter, a keypad
// key, a lock key), the keyboard's lock state decides what the press gives; where the host only
// knows the finished result, it reports that.
struct KeyPress {
  enum class Kind : std::uint8_t {
    Character,  // a finished character code 1-255
    Extended,   // a finished extended key: its PC scan code
    Letter,     // the letter key `code` ('A'-'Z'); lock state and Shift decide the case
    Keypad,  // the keypad key `code` ('0'-'9' or '.'); Num Lock and Shift decide digit or edit key
    CapsLock,  // a lock key was pressed: it toggles its lock
    NumLock,
    ScrollLock,
    Break,  // Ctrl+Break
  };
  Kind kind = Kind::Character;
  std::uint8_t code = 0;
  std::uint8_t modifiers = kNoModifier;
  friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

// A key as the console sees it after the lock state: what pollKey reports, or Ctrl+Break.
struct Key {
  enum class Kind : std::uint8_t { Character, Extended, Break };
  Kind kind = Kind::Character;
  std::uint8_t code = 0;
  friend bool operator==(const Key&, const Key&) = default;
};

}  // namespace korv
