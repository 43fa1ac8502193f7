#pragma once

#include <string>

namespace korv::terminal {

// How the terminal is told colours: 24-bit where it declares it; the 16 ANSI colours; 8 of them
// with bold for the bright foregrounds; or none at all.
enum class ColourDepth { None, Ansi8, Ansi16, TrueColour };

// The SGR parameters (without CSI and "m") that select PC colour 0-15 as foreground or
// background; empty for a terminal without colours.
std::string foregroundParameters(int pcColour, ColourDepth depth);
std::string backgroundParameters(int pcColour, ColourDepth depth);

}  // namespace korv::terminal
