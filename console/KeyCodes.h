#pragma once

#include <cstdint>

namespace korv {

// Character codes with a meaning of their own: the control codes that the screen performs when
// they are printed, and the keys that the keyboard and the line editor treat specially. A typed
// code that the screen would perform is named by what it does there (Ctrl+K types the home code).
namespace chr {
inline constexpr std::uint8_t kCtrlB = 2;  // word left
inline constexpr std::uint8_t kCtrlC = 3;  // break stop during line input
inline constexpr std::uint8_t kCtrlE = 5;  // erase to the end of the line
inline constexpr std::uint8_t kCtrlF = 6;  // word right
inline constexpr std::uint8_t kBell = 7;   // Ctrl+G
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kLineFeed = 10;  // Ctrl+Enter, Ctrl+J
inline constexpr std::uint8_t kHome = 11;      // Ctrl+K: the cursor to row 1, column 1
inline constexpr std::uint8_t kFormFeed = 12;  // Ctrl+L: clears the text window
inline constexpr std::uint8_t kEnter = 13;     // printed, a carriage return
inline constexpr std::uint8_t kCtrlN = 14;     // end
inline constexpr std::uint8_t kCtrlR = 18;     // insert mode
inline constexpr std::uint8_t kCtrlT = 20;
inline constexpr std::uint8_t kCtrlU = 21;  // erase the line
inline constexpr std::uint8_t kEsc = 27;
// The cursor moves: how the pin rack is drawn.
inline constexpr std::uint8_t kCursorRight = 28;  // Ctrl+Backslash
inline constexpr std::uint8_t kCursorLeft = 29;   // Ctrl+]
inline constexpr std::uint8_t kCursorUp = 30;     // Ctrl+6
inline constexpr std::uint8_t kCursorDown = 31;   // Ctrl+-
inline constexpr std::uint8_t kBlank = 32;
inline constexpr std::uint8_t kQuote = 34;
}  // namespace chr

// PC keyboard scan codes of extended keys.
namespace scan {
inline constexpr std::uint8_t kF1 = 59;
inline constexpr std::uint8_t kF10 = 68;
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPgUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPgDn = 81;
inline constexpr std::uint8_t kIns = 82;
inline constexpr std::uint8_t kDel = 83;
inline constexpr std::uint8_t kCtrlLeft = 115;
inline constexpr std::uint8_t kCtrlRight = 116;
inline constexpr std::uint8_t kCtrlEnd = 117;
inline constexpr std::uint8_t kCtrlPgDn = 118;
inline constexpr std::uint8_t kCtrlHome = 119;
inline constexpr std::uint8_t kCtrlPgUp = 132;
inline constexpr std::uint8_t kF11 = 133;
inline constexpr std::uint8_t kF12 = 134;
}  // namespace scan

}  // namespace korv
