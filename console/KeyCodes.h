#pragma once

#include <cstdint>

namespace korv {

// Character codes the keyboard and the line editor treat specially.
namespace chr {
inline constexpr std::uint8_t kCtrlB = 2;  // word left
inline constexpr std::uint8_t kCtrlC = 3;  // break stop during line input
inline constexpr std::uint8_t kCtrlE = 5;  // erase to the end of the line
inline constexpr std::uint8_t kCtrlF = 6;  // word right
inline constexpr std::uint8_t kCtrlG = 7;
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kLineFeed = 10;  // Ctrl+Enter, Ctrl+J
inline constexpr std::uint8_t kCtrlK = 11;     // home
inline constexpr std::uint8_t kCtrlL = 12;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kCtrlN = 14;  // end
inline constexpr std::uint8_t kCtrlR = 18;  // insert mode
inline constexpr std::uint8_t kCtrlT = 20;
inline constexpr std::uint8_t kCtrlU = 21;  // erase the line
inline constexpr std::uint8_t kEsc = 27;
inline constexpr std::uint8_t kCtrlBackslash = 28;  // right
inline constexpr std::uint8_t kCtrlBracket = 29;    // left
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
