#pragma once

namespace korv::terminal {

// The control sequences that the renderer and the terminal's set-up both send. Plain character
// arrays, so that the crash handlers can copy them without allocating.
inline constexpr char kCsi[] = "\x1b[";
inline constexpr char kResetColours[] = "\x1b[0m";
inline constexpr char kHideCursor[] = "\x1b[?25l";
inline constexpr char kShowCursor[] = "\x1b[?25h";

}  // namespace korv::terminal
