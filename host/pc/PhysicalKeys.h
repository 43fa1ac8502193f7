#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "console/Key.h"
#include "host/pc/PcKeys.h"

namespace korv::pc {

// A physical key by its USB HID usage on the keyboard page, as the key sits on a US keyboard
// whatever the system's layout; SDL's scan codes are the same numbers.
using Usage = std::uint16_t;

namespace usage {
inline constexpr Usage kNone = 0;
inline constexpr Usage kA = 0x04;    // A to Z follow in order
inline constexpr Usage kOne = 0x1E;  // the main row's 1 to 9, then 0
inline constexpr Usage kEnter = 0x28;
inline constexpr Usage kEscape = 0x29;
inline constexpr Usage kBackspace = 0x2A;
inline constexpr Usage kTab = 0x2B;
inline constexpr Usage kSpace = 0x2C;
inline constexpr Usage kCapsLock = 0x39;
inline constexpr Usage kF1 = 0x3A;  // F1 to F12 follow in order
inline constexpr Usage kPrintScreen = 0x46;
inline constexpr Usage kScrollLock = 0x47;
inline constexpr Usage kPause = 0x48;
inline constexpr Usage kInsert = 0x49;
inline constexpr Usage kHome = 0x4A;
inline constexpr Usage kPageUp = 0x4B;
inline constexpr Usage kDelete = 0x4C;
inline constexpr Usage kEnd = 0x4D;
inline constexpr Usage kPageDown = 0x4E;
inline constexpr Usage kRight = 0x4F;
inline constexpr Usage kLeft = 0x50;
inline constexpr Usage kDown = 0x51;
inline constexpr Usage kUp = 0x52;
inline constexpr Usage kNumLock = 0x53;
inline constexpr Usage kKeypadEnter = 0x58;
inline constexpr Usage kKeypadOne = 0x59;  // the keypad's 1 to 9, then 0, then the point
inline constexpr Usage kKeypadZero = 0x62;
inline constexpr Usage kKeypadPoint = 0x63;
inline constexpr Usage kLeftCtrl = 0xE0;
inline constexpr Usage kLeftShift = 0xE1;
inline constexpr Usage kLeftAlt = 0xE2;
inline constexpr Usage kRightCtrl = 0xE4;
inline constexpr Usage kRightShift = 0xE5;
inline constexpr Usage kRightAlt = 0xE6;
}  // namespace usage

// A tap or click on the picture is this key pressed: the space bar is an ordinary key wherever the
// game waits for any key (it releases the ball, answers "Hit any key", goes on after a pause) and
// nothing drops it.
inline constexpr Usage kPointerKey = usage::kSpace;

// The PC key press of a key pressed with the modifiers held. Letters, the keypad's digit keys and
// the lock keys come as the physical keys they are, for the console's lock state to finish;
// nothing comes for the modifier keys themselves and for keys and combinations without a PC code.
std::optional<KeyPress> pressOfKey(Usage key, Held held);

// The usage of the key that a browser's KeyboardEvent.code names ("KeyA", "Numpad1",
// "ArrowUp"); usage::kNone for names of keys the PC keyboard lacks.
Usage usageOfCode(std::string_view code);

// The digit of a keypad digit key, whatever Num Lock says.
std::optional<int> keypadDigit(Usage key);

}  // namespace korv::pc
