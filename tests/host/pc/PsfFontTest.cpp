#include "host/pc/PsfFont.h"

#include <gtest/gtest.h>

#include <string>

namespace korv::pc {
namespace {

constexpr std::uint16_t kSequences = 0xFFFE;
constexpr std::uint16_t kEnd = 0xFFFF;

// A font one row high whose glyph n is the byte n mod 256, with the given table entries for its
// first glyphs and empty entries for the rest.
using Entries = std::vector<std::vector<std::uint16_t>>;

std::vector<std::uint8_t> font(std::uint8_t mode, const Entries& entries) {
  const int glyphs = (mode & 1) != 0 ? 512 : 256;
  std::vector<std::uint8_t> bytes = {0x36, 0x04, mode, 1};
  for (int glyph = 0; glyph < glyphs; ++glyph) bytes.push_back(static_cast<std::uint8_t>(glyph));
  auto put = [&](std::uint16_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
  };
  int listed = 0;
  for (const auto& entry : entries) {
    for (std::uint16_t value : entry) put(value);
    put(kEnd);
    ++listed;
  }
  for (; listed < glyphs; ++listed) put(kEnd);
  return bytes;
}

std::optional<int> glyphFor(const PsfFont& psf, char32_t ch) {
  const auto rows = psf.glyphDrawnFor(ch);
  if (!rows) return std::nullopt;
  EXPECT_EQ(rows->size(), 1u);
  return rows->front();
}

// A character counts for the glyph that lists it first, never for one that only stands in for
// it, nor for a sequence that a glyph shows.
TEST(PsfFont, FindsTheGlyphDrawnForACharacter) {
  const auto bytes = font(0x06, {
                                    {'A', 0x0391},                   // A, standing in for Alpha
                                    {0x2500, 0x2550},                // a single line for a double
                                    {0x2550},                        // the double line's own
                                    {'x', kSequences, 'e', 0x0301},  // e with an accent, as two
                                });
  const std::optional<PsfFont> psf = PsfFont::read(bytes);
  ASSERT_TRUE(psf);
  EXPECT_EQ(psf->height(), 1);
  EXPECT_EQ(glyphFor(*psf, 'A'), 0);
  EXPECT_EQ(glyphFor(*psf, 0x0391), std::nullopt);
  EXPECT_EQ(glyphFor(*psf, 0x2500), 1);
  EXPECT_EQ(glyphFor(*psf, 0x2550), 2);
  EXPECT_EQ(glyphFor(*psf, 'x'), 3);
  EXPECT_EQ(glyphFor(*psf, 'e'), std::nullopt);
}

TEST(PsfFont, ReadsGlyphsPastTheFirst256) {
  Entries entries(301);
  entries[300] = {0x263A};
  const auto bytes = font(0x03, entries);
  const std::optional<PsfFont> psf = PsfFont::read(bytes);
  ASSERT_TRUE(psf);
  EXPECT_EQ(glyphFor(*psf, 0x263A), 300 % 256);
}

TEST(PsfFont, RefusesWhatIsNoWholeFontWithATable) {
  const auto whole = font(0x02, {{'A'}});
  struct Case {
    std::string name;
    std::vector<std::uint8_t> bytes;
  };
  auto withMode = [&](std::uint8_t mode) {
    auto bytes = whole;
    bytes[2] = mode;
    return bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"another magic", {0x72, 0xB5, 0x4A, 0x86}},
      {"no Unicode table", withMode(0x00)},
      {"glyphs cut short", std::vector<std::uint8_t>(whole.begin(), whole.begin() + 100)},
      {"table cut short", std::vector<std::uint8_t>(whole.begin(), whole.end() - 1)},
  };
  ASSERT_TRUE(PsfFont::read(whole));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(PsfFont::read(c.bytes));
  }
}

}  // namespace
}  // namespace korv::pc
