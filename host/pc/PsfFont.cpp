/*
 * Reads a PSF 1 font out of a byte span and finds glyphs in it by character. read checks the
 * header and the sizes, keeps a view of the glyph bytes and has readTable build the sorted index
 * that glyphDrawnFor searches. The caller's bytes must outlive the font and the rows it hands out.
 */
#include "host/pc/PsfFont.h"

#include <algorithm>
#include <cstddef>

namespace korv::pc {

namespace {

constexpr std::uint8_t kMagic0 = 0x36;
constexpr std::uint8_t kMagic1 = 0x04;
constexpr std::size_t kHeaderBytes = 4;
constexpr std::uint8_t kHas512Glyphs = 0x01;
constexpr std::uint8_t kHasTable = 0x02;
constexpr char32_t kSequencesFollow = 0xFFFE;
constexpr char32_t kGlyphEnds = 0xFFFF;

}  // namespace

std::optional<PsfFont> PsfFont::read(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kHeaderBytes || bytes[0] != kMagic0 || bytes[1] != kMagic1) return {};
  const std::uint8_t mode = bytes[2];
  const int height = bytes[3];
  if ((mode & kHasTable) == 0 || height == 0) return {};
  const int glyphCount = (mode & kHas512Glyphs) != 0 ? 512 : 256;
  // With 256 glyphs of 16 rows the glyphs take 4096 bytes, so the table starts at byte 4100.
  const std::size_t glyphBytes = static_cast<std::size_t>(glyphCount) * height;
  if (bytes.size() < kHeaderBytes + glyphBytes) return {};
  PsfFont font(bytes.subspan(kHeaderBytes, glyphBytes), height);
  if (!font.readTable(bytes.subspan(kHeaderBytes + glyphBytes), glyphCount)) return {};
  return font;
}

// Each glyph's entry: its characters as 16-bit little-endian values, then (after 0xFFFE) the
// character sequences it shows, which a single code never needs, then 0xFFFF.
bool PsfFont::readTable(std::span<const std::uint8_t> table, int glyphCount) {
  std::size_t at = 0;
  for (int glyph = 0; glyph < glyphCount; ++glyph) {
    bool first = true;
    bool inSequences = false;
    for (;;) {
      // Each glyph needs its end mark, even one that lists no character; a table that stops short
      // of one fails the whole font.
      if (at + 2 > table.size()) return false;
      const char32_t ch = table[at] | (table[at + 1] << 8);
      at += 2;
      if (ch == kGlyphEnds) break;
      if (ch == kSequencesFollow) inSequences = true;
      // Past 0xFFFE values are read only to find the 0xFFFF that ends the entry.
      if (inSequences) continue;
      if (first) drawnFor_.emplace_back(ch, glyph);
      first = false;
    }
  }
  // The order is by character, then glyph, so the search from glyph 0 finds the lowest glyph where
  // several were drawn for one character.
  std::sort(drawnFor_.begin(), drawnFor_.end());
  return true;
}

std::optional<std::span<const std::uint8_t>> PsfFont::glyphDrawnFor(char32_t ch) const {
  const auto it =
      std::lower_bound(drawnFor_.begin(), drawnFor_.end(), std::pair<char32_t, int>{ch, 0});
  if (it == drawnFor_.end() || it->first != ch) return {};
  return glyphs_.subspan(static_cast<std::size_t>(it->second) * height_, height_);
}

}  // namespace korv::pc
