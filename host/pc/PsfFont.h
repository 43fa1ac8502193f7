#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace korv::pc {

// A console font in PSF version 1 form with its Unicode table: 256 or 512 glyphs 8 pixels wide,
// one byte a row from the top, the leftmost pixel in the top bit. The bytes are not copied.
class PsfFont {
 public:
  // Nothing when the bytes are no whole PSF 1 font with a Unicode table.
  static std::optional<PsfFont> read(std::span<const std::uint8_t> bytes);

  int height() const { return height_; }
  // The rows of the glyph drawn for ch. A glyph lists first the character it was drawn for, then
  // those it only stands in for where the font lacks their own glyph (a single-line corner for a
  // double-line one, an arrow for a triangle); only the first counts here.
  std::optional<std::span<const std::uint8_t>> glyphDrawnFor(char32_t ch) const;

 private:
  PsfFont(std::span<const std::uint8_t> glyphs, int height) : glyphs_(glyphs), height_(height) {}
  // Reads the Unicode table that follows the glyphs; false when it breaks off.
  bool readTable(std::span<const std::uint8_t> table, int glyphCount);

  std::span<const std::uint8_t> glyphs_;
  int height_;
  std::vector<std::pair<char32_t, int>> drawnFor_;  // character and its glyph, by character
};

}  // namespace korv::pc
