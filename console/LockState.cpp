/*
 * Turns one host press into at most one key, updating the lock state on the way. translateKey
 * picks a helper by the kind of press, and the helper reads the locks and the held modifiers. The
 * Insert lock is settled last, from the resulting key, so it follows Ins whether the host sent it
 * finished or it came from the keypad.
 */
#include "console/LockState.h"

#include <array>
#include <cstdint>

#include "console/KeyCodes.h"

namespace korv {

namespace {

Key character(std::uint8_t code) {
  return {Key::Kind::Character, code};
}
Key extended(std::uint8_t code) {
  return {Key::Kind::Extended, code};
}

bool held(const KeyPress& press, Modifier modifier) {
  return (press.modifiers & modifier) != 0;
}

// Alt with a letter gives the letter key's own scan code.
constexpr std::array<std::uint8_t, 26> kLetterScanCodes = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // A-M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // N-Z
};

std::optional<Key> letter(const LockState& locks, const KeyPress& press) {
  // Lower-case codes are refused too; the check keeps the index within the 26 table entries.
  if (press.code < 'A' || press.code > 'Z') return std::nullopt;
  const int index = press.code - 'A';
  if (held(press, kAlt)) return extended(kLetterScanCodes[static_cast<std::size_t>(index)]);
  // Ctrl+A gives 1 and Ctrl+Z gives 26. Alt is tested first, so it wins when both are held.
  if (held(press, kCtrl)) return character(static_cast<std::uint8_t>(index + 1));
  // Shift reverses Caps Lock: with both on, 'A' (65) becomes 65 + 32 = 97, which is 'a'.
  const bool capital = locks.capsLock != held(press, kShift);
  return character(static_cast<std::uint8_t>(capital ? press.code : press.code + ('a' - 'A')));
}

// A keypad key as an editing key, plain and with Ctrl; 0 where the combination has no code.
struct KeypadEdit {
  std::uint8_t key;
  std::uint8_t plain;
  std::uint8_t withCtrl;
};
constexpr std::array<KeypadEdit, 11> kKeypadEdits = {{
    {'7', scan::kHome, scan::kCtrlHome},
    {'8', scan::kUp, 0},
    {'9', scan::kPgUp, scan::kCtrlPgUp},
    {'4', scan::kLeft, scan::kCtrlLeft},
    {'5', 0, 0},
    {'6', scan::kRight, scan::kCtrlRight},
    {'1', scan::kEnd, scan::kCtrlEnd},
    {'2', scan::kDown, 0},
    {'3', scan::kPgDn, scan::kCtrlPgDn},
    {'0', scan::kIns, 0},
    {'.', scan::kDel, 0},
}};

std::optional<Key> keypad(const LockState& locks, const KeyPress& press) {
  for (const KeypadEdit& edit : kKeypadEdits) {
    if (edit.key != press.code) continue;
    if (held(press, kAlt)) return std::nullopt;
    const bool ctrl = held(press, kCtrl);
    // Exactly one of Num Lock and Shift gives the digit; both or neither give the editing key, so
    // '7' becomes Home. Ctrl skips this test and takes its own column whatever the lock.
    if (!ctrl && locks.numLock != held(press, kShift)) return character(press.code);
    const std::uint8_t code = ctrl ? edit.withCtrl : edit.plain;
    if (code == 0) return std::nullopt;
    return extended(code);
  }
  return std::nullopt;
}

std::optional<Key> finished(Key key) {
  // There is no character 0, and no extended key has code 0.
  if (key.code == 0) return std::nullopt;
  return key;
}

}  // namespace

std::optional<Key> translateKey(LockState& locks, const KeyPress& press) {
  std::optional<Key> key;
  switch (press.kind) {
    case KeyPress::Kind::Character:
      key = finished(character(press.code));
      break;
    case KeyPress::Kind::Extended:
      key = finished(extended(press.code));
      break;
    case KeyPress::Kind::Letter:
      key = letter(locks, press);
      break;
    case KeyPress::Kind::Keypad:
      key = keypad(locks, press);
      break;
    case KeyPress::Kind::CapsLock:
      locks.capsLock = !locks.capsLock;
      break;
    case KeyPress::Kind::NumLock:
      locks.numLock = !locks.numLock;
      break;
    case KeyPress::Kind::ScrollLock:
      locks.scrollLock = !locks.scrollLock;
      break;
    case KeyPress::Kind::Break:
      key = Key{Key::Kind::Break, 0};
      break;
  }
  // An empty result never equals Ins. Keypad '0' toggles the lock only when it comes out as Ins,
  // not when it gives the digit or no key.
  if (key == extended(scan::kIns)) locks.insert = !locks.insert;
  return key;
}

}  // namespace korv
