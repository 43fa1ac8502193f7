/*
 * Builds the two fonts, indexed by code page 437 code, from the font data in the binary. The 8 x 8
 * data is already in code order and is copied straight across; the 8 x 16 glyphs are looked up by
 * Unicode character through glyphOf, in several PSF fonts. Each font is built once, at the first
 * call of its accessor, and the reference returned stays valid until the program's statics are
 * destroyed.
 */
#include "host/pc/Glyphs.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "host/pc/Cp437.h"
#include "host/pc/FontData.h"
#include "host/pc/PsfFont.h"

namespace korv::pc {

namespace {

// The VGA fonts draw the two pointers of codes 16 and 17 only as the triangles beside them in
// Unicode, which look the same.
constexpr std::array<std::pair<char32_t, char32_t>, 2> kLookAlikes = {{
    {0x25BA, 0x25B6},  // black right-pointing pointer: the right-pointing triangle
    {0x25C4, 0x25C0},  // black left-pointing pointer: the left-pointing triangle
}};

GlyphFont<8> readEightByEight() {
  const auto bytes = font_data::eightByEight();
  GlyphFont<8> font;
  // Code 65, for example, takes the 8 bytes from offset 520.
  for (std::size_t code = 0; code < kCodes; ++code) {
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(code * 8), 8,
                font.glyphs[code].rows.begin());
  }
  font.drawn.set();
  return font;
}

// The order of `fonts` is the order of preference: a later font is asked only when the earlier
// ones lack the character.
std::optional<std::span<const std::uint8_t>> firstGlyph(const std::vector<PsfFont>& fonts,
                                                        char32_t ch) {
  for (const PsfFont& font : fonts) {
    if (auto glyph = font.glyphDrawnFor(ch)) return glyph;
  }
  return std::nullopt;
}

std::optional<std::span<const std::uint8_t>> glyphShowing(const std::vector<PsfFont>& fonts,
                                                          char32_t ch) {
  // The exact character is sought in all the fonts before a look-alike is tried in any.
  if (auto glyph = firstGlyph(fonts, ch)) return glyph;
  for (const auto& [wanted, lookAlike] : kLookAlikes) {
    if (wanted == ch) return firstGlyph(fonts, lookAlike);
  }
  return std::nullopt;
}

GlyphFont<16> readEightBySixteen() {
  std::vector<PsfFont> fonts;
  for (const auto bytes : font_data::eightBySixteen()) {
    std::optional<PsfFont> font = PsfFont::read(bytes);
    // Data that does not read as a font, or has another height, is passed over, as the result
    // holds sixteen rows a glyph.
    if (font && font->height() == 16) fonts.push_back(*font);
  }
  GlyphFont<16> font;
  for (std::size_t code = 0; code < kCodes; ++code) {
    const auto glyph = glyphShowing(fonts, glyphOf(static_cast<std::uint8_t>(code)));
    // The glyph keeps its zero rows, and its clear bit in `drawn` tells it from a glyph that a
    // font draws as blank.
    if (!glyph) continue;
    std::copy(glyph->begin(), glyph->end(), font.glyphs[code].rows.begin());
    font.drawn.set(code);
  }
  return font;
}

}  // namespace

const GlyphFont<8>& font8x8() {
  static const GlyphFont<8> font = readEightByEight();
  return font;
}

const GlyphFont<16>& font8x16() {
  static const GlyphFont<16> font = readEightBySixteen();
  return font;
}

}  // namespace korv::pc
