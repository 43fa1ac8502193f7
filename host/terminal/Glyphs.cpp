#include "host/terminal/Glyphs.h"

#include <string_view>

#include "host/pc/Cp437.h"

namespace korv::terminal {

namespace {

constexpr std::uint8_t kSingleStroke = 196;  // ─
constexpr std::uint8_t kDoubleStroke = 205;  // ═
constexpr std::uint8_t kFullBlock = 219;
constexpr std::uint8_t kLeftHalf = 221;
constexpr std::uint8_t kRightHalf = 222;

bool isRepeatedBlock(std::uint8_t code) {
  return (code >= 176 && code <= 178) || code == kFullBlock || code == 220 || code == 223;
}

// The stroke that leaves a box-drawing glyph on its right, or 0 when none does.
std::uint8_t rightStroke(std::uint8_t code) {
  switch (code) {
    case 192:
    case 193:
    case 194:
    case 195:
    case 196:
    case 197:
    case 199:
    case 208:
    case 210:
    case 211:
    case 214:
    case 215:
    case 218:
      return kSingleStroke;
    case 198:
    case 200:
    case 201:
    case 202:
    case 203:
    case 204:
    case 205:
    case 206:
    case 207:
    case 209:
    case 212:
    case 213:
    case 216:
      return kDoubleStroke;
    default:
      return 0;
  }
}

// The nearest ASCII characters of codes 0-31 and 127-255 (32-126 are themselves): letters without
// their accents, box rules as "-", "|", "=" and "+", blocks as "#". Omega (234, the pin) has no
// near letter: "i" stands like a pin.
// clang-format off
constexpr std::string_view kAsciiOfControls = " oo****.#o#*****><|!PS-|^v><L-^v";
constexpr std::string_view kAsciiOfHigh =
    "^"
    "CueaaaaceeeiiiAA" "EaAooouuyOUcLYPf" "aiounNao?--%%!<>"
    ":%#|++++++|+++++" "++++-++++++++=++" "+++++++++++#####"
    "aBGnEoutOOid8oen" "=+><||/~o..vn2# ";
// clang-format on
constexpr char32_t kLatin1Last = 0xFF;

std::string textOf(std::uint8_t code, Charset charset) {
  const char32_t glyph = pc::glyphOf(code);
  std::string text;
  if (charset == Charset::Utf8) {
    pc::appendUtf8(text, glyph);
  } else if (charset == Charset::Latin1 && glyph <= kLatin1Last) {
    text += static_cast<char>(glyph);
  } else {
    text += asciiOf(code);
  }
  return text;
}

}  // namespace

char asciiOf(std::uint8_t code) {
  if (code < 32) return kAsciiOfControls[code];
  if (code < 127) return static_cast<char>(code);
  return kAsciiOfHigh[code - 127];
}

Glyphs::Glyphs(Charset charset) {
  for (int i = 0; i < 256; ++i) {
    const auto code = static_cast<std::uint8_t>(i);
    narrow_[code] = textOf(code, charset);
  }
  for (int i = 0; i < 256; ++i) {
    const auto code = static_cast<std::uint8_t>(i);
    if (code == kLeftHalf) {
      wide_[code] = narrow_[kFullBlock] + " ";
    } else if (code == kRightHalf) {
      wide_[code] = " " + narrow_[kFullBlock];
    } else if (isRepeatedBlock(code)) {
      wide_[code] = narrow_[code] + narrow_[code];
    } else if (const std::uint8_t stroke = rightStroke(code)) {
      wide_[code] = narrow_[code] + narrow_[stroke];
    } else {
      wide_[code] = narrow_[code] + " ";
    }
  }
}

}  // namespace korv::terminal
