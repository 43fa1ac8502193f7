#pragma once

#include <string>

namespace korv::terminal {

// How the terminal is told colours: 24-bit where it declares it, the 16 ANSI colours otherwise.
enum class ColourDepth { Ansi16, TrueColour };

// The colour depth a terminal declares through the COLORTERM value (may be null).
ColourDepth colourDepthFrom(const char* colorterm);

// The SGR parameters (without CSI and "m") that select PC colour 0-15 as foreground or
// background.
std::string foregroundParameters(int pcColour, ColourDepth depth);
std::string backgroundParameters(int pcColour, ColourDepth depth);

}  // namespace korv::terminal
