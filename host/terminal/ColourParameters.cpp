#include "host/terminal/ColourParameters.h"

#include <array>
#include <string_view>

#include "host/pc/Palette.h"

namespace korv::terminal {

namespace {

// PC colours count blue as bit 0 and red as bit 2; ANSI the other way round.
constexpr std::array<int, 8> kAnsiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

std::string parameters(int pcColour, ColourDepth depth, int ansiBase, int brightBase,
                       std::string_view rgbIntro) {
  const int colour = pcColour & 15;
  if (depth == ColourDepth::TrueColour) {
    const pc::Rgb c = pc::kPalette[colour];
    return std::string(rgbIntro) + std::to_string(c.r) + ';' + std::to_string(c.g) + ';' +
           std::to_string(c.b);
  }
  const int base = colour < 8 ? ansiBase : brightBase;
  return std::to_string(base + kAnsiOfPc[colour & 7]);
}

}  // namespace

ColourDepth colourDepthFrom(const char* colorterm) {
  if (colorterm == nullptr) return ColourDepth::Ansi16;
  const std::string_view value(colorterm);
  return value == "truecolor" || value == "24bit" ? ColourDepth::TrueColour : ColourDepth::Ansi16;
}

std::string foregroundParameters(int pcColour, ColourDepth depth) {
  return parameters(pcColour, depth, 30, 90, "38;2;");
}

std::string backgroundParameters(int pcColour, ColourDepth depth) {
  return parameters(pcColour, depth, 40, 100, "48;2;");
}

}  // namespace korv::terminal
