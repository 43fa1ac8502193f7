#include "host/terminal/ColourParameters.h"

#include <array>
#include <string_view>

#include "host/pc/Palette.h"

namespace korv::terminal {

namespace {

// PC colours count blue as bit 0 and red as bit 2; ANSI the other way round.
constexpr std::array<int, 8> kAnsiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int kBright = 8;

std::string rgbParameters(int colour, std::string_view intro) {
  const pc::Rgb c = pc::kPalette[colour];
  return std::string(intro) + std::to_string(c.r) + ';' + std::to_string(c.g) + ';' +
         std::to_string(c.b);
}

std::string ansiParameter(int colour, int base) {
  return std::to_string(base + kAnsiOfPc[colour & 7]);
}

}  // namespace

std::string foregroundParameters(int pcColour, ColourDepth depth) {
  const int colour = pcColour & 15;
  switch (depth) {
    case ColourDepth::None:
      return {};
    case ColourDepth::Ansi8:
      // Bold is how eight-colour terminals show the bright half.
      return (colour >= kBright ? "1;" : "22;") + ansiParameter(colour, 30);
    case ColourDepth::Ansi16:
      return ansiParameter(colour, colour >= kBright ? 90 : 30);
    case ColourDepth::TrueColour:
      return rgbParameters(colour, "38;2;");
  }
  return {};
}

// Cells have backgrounds 0-7; only the border may be bright, and eight colours show it dark.
std::string backgroundParameters(int pcColour, ColourDepth depth) {
  const int colour = pcColour & 15;
  switch (depth) {
    case ColourDepth::None:
      return {};
    case ColourDepth::Ansi8:
      return ansiParameter(colour, 40);
    case ColourDepth::Ansi16:
      return ansiParameter(colour, colour >= kBright ? 100 : 40);
    case ColourDepth::TrueColour:
      return rgbParameters(colour, "48;2;");
  }
  return {};
}

}  // namespace korv::terminal
