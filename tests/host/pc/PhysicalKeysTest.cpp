#include "host/pc/PhysicalKeys.h"

#include <gtest/gtest.h>

#include <string>

#include "console/LockState.h"

namespace korv::pc {
namespace {

constexpr Held kPlain{};
constexpr Held kShift{.shift = true};
constexpr Held kAlt{.alt = true};
constexpr Held kCtrl{.ctrl = true};
constexpr Held kCtrlShift{.shift = true, .ctrl = true};
constexpr Held kCtrlAlt{.alt = true, .ctrl = true};

Key chr(std::uint8_t code) {
  return {Key::Kind::Character, code};
}
Key ext(std::uint8_t code) {
  return {Key::Kind::Extended, code};
}
constexpr Key kBreak{Key::Kind::Break, 0};
constexpr std::optional<Key> kNothing;

// Locks written as letters: C Caps Lock, N Num Lock, S Scroll Lock, I Insert.
LockState locks(std::string_view on) {
  return {on.find('C') != on.npos, on.find('N') != on.npos, on.find('S') != on.npos,
          on.find('I') != on.npos};
}
std::string letters(const LockState& l) {
  return std::string(l.capsLock ? "C" : "") + (l.numLock ? "N" : "") + (l.scrollLock ? "S" : "") +
         (l.insert ? "I" : "");
}

struct Case {
  std::string_view code;  // the browser's name of the key
  Usage key;              // SDL's scan code
  Held held;
  std::string_view before;  // the lock state
  std::optional<Key> expected;
  std::string_view after = "=";  // "=": the lock state stays as it was
};

// A key, by the browser's name and by scan code, with modifiers and the lock state, to what the
// console's keyboard gets from it and the lock state after it.
TEST(PhysicalKeys, KeysGiveThePcKeyboardsCodes) {
  const Case cases[] = {
      // Letters follow Caps Lock, Shift inverting it; Ctrl and Alt give codes of their own.
      {"KeyA", 0x04, kPlain, "", chr('a')},
      {"KeyA", 0x04, kPlain, "C", chr('A')},
      {"KeyA", 0x04, kShift, "C", chr('a')},
      {"KeyA", 0x04, kShift, "", chr('A')},
      {"KeyZ", 0x1D, kPlain, "CN", chr('Z')},
      {"KeyA", 0x04, kCtrl, "C", chr(1)},
      {"KeyA", 0x04, kAlt, "", ext(30)},
      {"KeyA", 0x04, kCtrlAlt, "", kNothing},
      // The lock keys toggle their lock and give nothing; Insert also gives its code.
      {"CapsLock", 0x39, kPlain, "", kNothing, "C"},
      {"CapsLock", 0x39, kShift, "CN", kNothing, "N"},
      {"NumLock", 0x53, kPlain, "C", kNothing, "CN"},
      {"ScrollLock", 0x47, kPlain, "", kNothing, "S"},
      {"Insert", 0x49, kPlain, "C", ext(82), "CI"},
      {"Insert", 0x49, kPlain, "I", ext(82), ""},
      // Ctrl+Break, on the Pause key as on the first keyboards' Scroll Lock; Pause alone nothing.
      {"Pause", 0x48, kCtrl, "", kBreak},
      {"ScrollLock", 0x47, kCtrl, "S", kBreak},
      {"Pause", 0x48, kPlain, "", kNothing},
      // The keypad apart from the main row: Num Lock and Shift choose its digits or its edit keys.
      {"Numpad1", 0x59, kPlain, "C", ext(79)},
      {"Digit1", 0x1E, kPlain, "C", chr('1')},
      {"Numpad1", 0x59, kPlain, "N", chr('1')},
      {"Numpad1", 0x59, kShift, "C", chr('1')},
      {"Numpad1", 0x59, kShift, "N", ext(79)},
      {"Numpad1", 0x59, kCtrl, "N", ext(117)},
      {"Numpad7", 0x5F, kCtrl, "", ext(119)},
      {"Numpad8", 0x60, kPlain, "", ext(72)},
      {"Numpad5", 0x5D, kPlain, "", kNothing},
      {"Numpad5", 0x5D, kPlain, "N", chr('5')},
      {"Numpad0", 0x62, kPlain, "", ext(82), "I"},
      {"Numpad0", 0x62, kPlain, "N", chr('0')},
      {"NumpadDecimal", 0x63, kPlain, "", ext(83)},
      {"NumpadDecimal", 0x63, kPlain, "N", chr('.')},
      {"Numpad1", 0x59, kAlt, "", kNothing},  // Alt with keypad digits types a code instead
      {"NumpadAdd", 0x57, kPlain, "", chr('+')},
      {"NumpadDivide", 0x54, kShift, "N", chr('/')},
      {"NumpadMultiply", 0x55, kCtrl, "", kNothing},
      {"NumpadEnter", 0x58, kPlain, "", chr(13)},
      {"NumpadEnter", 0x58, kCtrl, "", chr(10)},
      // The separate cursor keys are their keypad twins, whatever Num Lock says.
      {"End", 0x4D, kPlain, "N", ext(79)},
      {"End", 0x4D, kCtrl, "", ext(117)},
      {"Home", 0x4A, kShift, "N", ext(71)},
      {"ArrowUp", 0x52, kPlain, "N", ext(72)},
      {"ArrowUp", 0x52, kCtrl, "", kNothing},
      {"ArrowLeft", 0x50, kCtrl, "", ext(115)},
      {"ArrowRight", 0x4F, kPlain, "", ext(77)},
      {"ArrowDown", 0x51, kPlain, "", ext(80)},
      {"PageUp", 0x4B, kCtrl, "", ext(132)},
      {"PageDown", 0x4E, kPlain, "", ext(81)},
      {"Delete", 0x4C, kPlain, "", ext(83)},
      {"Delete", 0x4C, kAlt, "", kNothing},
      // The function keys and their combinations.
      {"F1", 0x3A, kPlain, "", ext(59)},
      {"F1", 0x3A, kShift, "", ext(84)},
      {"F1", 0x3A, kCtrl, "", ext(94)},
      {"F1", 0x3A, kAlt, "", ext(104)},
      {"F10", 0x43, kPlain, "", ext(68)},
      {"F11", 0x44, kPlain, "", ext(133)},
      {"F12", 0x45, kPlain, "", ext(134)},
      {"F12", 0x45, kShift, "", ext(136)},
      {"F11", 0x44, kCtrl, "", ext(137)},
      {"F12", 0x45, kAlt, "", ext(140)},
      // The main row's other keys, as on a US keyboard, Caps Lock leaving them alone.
      {"Digit1", 0x1E, kShift, "C", chr('!')},
      {"Digit2", 0x1F, kShift, "", chr('@')},
      {"Digit0", 0x27, kPlain, "", chr('0')},
      {"Quote", 0x34, kShift, "", chr('"')},
      {"Backquote", 0x35, kShift, "", chr('~')},
      {"BracketRight", 0x30, kPlain, "C", chr(']')},
      {"Slash", 0x38, kShift, "", chr('?')},
      {"IntlBackslash", 0x64, kPlain, "", chr('\\')},
      {"Digit1", 0x1E, kAlt, "", ext(120)},
      {"Digit0", 0x27, kAlt, "", ext(129)},
      {"Minus", 0x2D, kAlt, "", ext(130)},
      {"Equal", 0x2E, kAlt, "", ext(131)},
      {"Digit2", 0x1F, kCtrl, "", ext(3)},
      {"Digit6", 0x23, kCtrlShift, "", chr(30)},
      {"Minus", 0x2D, kCtrl, "", chr(31)},
      {"BracketLeft", 0x2F, kCtrl, "", chr(27)},
      {"Backslash", 0x31, kCtrl, "", chr(28)},
      {"Semicolon", 0x33, kCtrl, "", kNothing},
      {"Enter", 0x28, kPlain, "", chr(13)},
      {"Enter", 0x28, kCtrl, "", chr(10)},
      {"Enter", 0x28, kAlt, "", kNothing},
      {"Backspace", 0x2A, kPlain, "", chr(8)},
      {"Backspace", 0x2A, kCtrl, "", chr(127)},
      {"Backspace", 0x2A, kAlt, "", kNothing},
      {"Tab", 0x2B, kPlain, "", chr(9)},
      {"Tab", 0x2B, kShift, "", ext(15)},
      {"Escape", 0x29, kShift, "", chr(27)},
      {"Space", 0x2C, kShift, "C", chr(' ')},
      {"PrintScreen", 0x46, kCtrl, "", ext(114)},
      {"PrintScreen", 0x46, kPlain, "", kNothing},
      // The modifiers themselves give nothing, nor do keys the PC keyboard lacks.
      {"ShiftLeft", 0xE1, kShift, "", kNothing},
      {"AltRight", 0xE6, kAlt, "", kNothing},
      {"ControlLeft", 0xE0, kCtrl, "", kNothing},
      {"", 0x68, kPlain, "", kNothing},  // F13
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.code << " (" << c.key << ") shift " << c.held.shift << " ctrl " << c.held.ctrl
                 << " alt " << c.held.alt << ", locks \"" << c.before << "\"");
    if (!c.code.empty()) {
      EXPECT_EQ(usageOfCode(c.code), c.key);
    }
    LockState lockState = locks(c.before);
    const std::optional<KeyPress> press = pressOfKey(c.key, c.held);
    const std::optional<Key> key = press ? translateKey(lockState, *press) : std::nullopt;
    EXPECT_EQ(key, c.expected);
    EXPECT_EQ(letters(lockState), c.after == "=" ? c.before : c.after);
  }
}

// Names of keys the PC keyboard lacks, and names that only look like those of keys.
TEST(PhysicalKeys, OtherNamesAreNoKeys) {
  for (const std::string_view code : {"", "MetaLeft", "F13", "F0", "F01", "Digit10", "Digit",
                                      "Keya", "KeyAB", "Numpad", "Numpad12", "Lang1", "keyA"}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(usageOfCode(code), usage::kNone);
  }
}

}  // namespace
}  // namespace korv::pc
