#pragma once

namespace korv::terminal {

// The player's cursor style, as the parameter of the sequence that sets it (CSI Ps SP q), from
// the terminal's answers at start-up; each is kNotAnswered until it comes, and may never come.
inline constexpr int kNotAnswered = -1;

// The style that gives the player's cursor back: the one the terminal reported where it did;
// else the usual style of a terminal that cannot report it and whose style 0 is not its own
// default; else 0, which most terminals read as the player's own default.
int cursorStyleToRestore(int reportedStyle, int terminalType);

}  // namespace korv::terminal
