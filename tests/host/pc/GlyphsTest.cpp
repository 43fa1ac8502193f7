#include "host/pc/Glyphs.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace korv::pc {
namespace {

// Both fonts have a glyph of its own for every code.
TEST(Glyphs, EveryCodeIsDrawn) {
  EXPECT_TRUE(font8x8().drawn.all());
  EXPECT_TRUE(font8x16().drawn.all()) << font8x16().drawn;
}

// No two codes share a glyph but the three blanks, so no code shows another code's glyph (as a
// font whose table is out of step would).
template <std::size_t Rows>
void expectDistinct(const GlyphFont<Rows>& font) {
  std::map<std::array<std::uint8_t, Rows>, int> firstCode;
  for (int code = 0; code < 256; ++code) {
    const auto [it, isNew] = firstCode.emplace(font.glyphs[code].rows, code);
    const bool blank = code == 0 || code == 32 || code == 255;
    if (!isNew && !blank) ADD_FAILURE() << "code " << code << " shows code " << it->second;
  }
  EXPECT_EQ(font[0], font[32]);
  EXPECT_EQ(font[255], font[32]);
}

TEST(Glyphs, CodesLookApart) {
  expectDistinct(font8x8());
  expectDistinct(font8x16());
}

// The blocks and shades, whose pixels follow from their names, pixel by pixel.
template <std::size_t Rows>
void expectBlocks(const GlyphFont<Rows>& font) {
  constexpr int kRows = static_cast<int>(Rows);
  const std::map<int, std::function<bool(int, int)>> blocks = {
      {32, [](int, int) { return false; }},
      {219, [](int, int) { return true; }},                    // full block
      {220, [](int, int y) { return y >= kRows / 2; }},        // lower half
      {221, [](int x, int) { return x < kGlyphWidth / 2; }},   // left half
      {222, [](int x, int) { return x >= kGlyphWidth / 2; }},  // right half
      {177, [](int x, int y) { return (x + y) % 2 == 1; }},    // medium shade
  };
  for (const auto& [code, inked] : blocks) {
    for (int y = 0; y < kRows; ++y) {
      for (int x = 0; x < kGlyphWidth; ++x) {
        EXPECT_EQ(font[static_cast<std::uint8_t>(code)].inked(x, y), inked(x, y))
            << "code " << code << " at column " << x << ", row " << y;
      }
    }
  }
}

TEST(Glyphs, BlocksAndShades) {
  expectBlocks(font8x8());
  expectBlocks(font8x16());
}

}  // namespace
}  // namespace korv::pc
