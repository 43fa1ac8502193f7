#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>

namespace korv::pc {

inline constexpr int kGlyphWidth = 8;
inline constexpr std::size_t kCodes = 256;

// One glyph of the PC's text modes: a byte for each scan line from the top, the leftmost pixel in
// the top bit.
template <std::size_t Rows>
struct Glyph {
  std::array<std::uint8_t, Rows> rows{};
  constexpr bool inked(int column, int row) const {
    return ((rows[static_cast<std::size_t>(row)] >> (kGlyphWidth - 1 - column)) & 1) != 0;
  }
  friend bool operator==(const Glyph&, const Glyph&) = default;
};

// A glyph for every code page 437 code.
template <std::size_t Rows>
struct GlyphFont {
  std::array<Glyph<Rows>, kCodes> glyphs{};
  std::bitset<kCodes> drawn;  // the codes a font had a glyph for; the others show blank
  const Glyph<Rows>& operator[](std::uint8_t code) const { return glyphs[code]; }
};

using Glyph8x8 = Glyph<8>;    // a cell of the 40-column mode
using Glyph8x16 = Glyph<16>;  // a cell of the 80-column mode

// The fonts the binary carries, made ready at their first use.
const GlyphFont<8>& font8x8();
const GlyphFont<16>& font8x16();

inline const Glyph8x8& glyph8x8(std::uint8_t code) {
  return font8x8()[code];
}
inline const Glyph8x16& glyph8x16(std::uint8_t code) {
  return font8x16()[code];
}

}  // namespace korv::pc
