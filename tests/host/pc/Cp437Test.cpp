#include "host/pc/Cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace korv::pc {
namespace {

// Every code shows as its own glyph, and typing that glyph gives the code back.
TEST(Cp437, EveryCodeHasItsOwnGlyph) {
  std::set<char32_t> glyphs;
  for (int code = 1; code < 256; ++code) {
    SCOPED_TRACE(code);
    const char32_t glyph = glyphOf(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(glyphs.insert(glyph).second) << "glyph shared with another code";
    EXPECT_EQ(codeOf(glyph), code);
  }
  EXPECT_EQ(glyphOf(0), U' ');
  EXPECT_EQ(codeOf(U' '), 32);
}

// The glyphs the game draws with, and a few of the classic control-code glyphs.
TEST(Cp437, KnownGlyphs) {
  EXPECT_EQ(glyphOf(234), U'\u03A9');  // pin
  EXPECT_EQ(glyphOf(196), U'\u2500');  // rule
  EXPECT_EQ(glyphOf(179), U'\u2502');  // separator
  EXPECT_EQ(glyphOf(1), U'\u263A');
  EXPECT_EQ(glyphOf(127), U'\u2302');
  EXPECT_EQ(glyphOf(255), U'\u00A0');
  EXPECT_EQ(codeOf(U'\u20AC'), std::nullopt);  // the euro sign has no code
  EXPECT_EQ(codeOf(U'\u03B2'), 225);           // beta typed for the sharp s
}

TEST(Cp437, EncodesUtf8) {
  std::string text;
  appendUtf8(text, U'A');
  appendUtf8(text, U'\u00E9');
  appendUtf8(text, U'\u2500');
  appendUtf8(text, U'\U0001F600');
  EXPECT_EQ(text, "A\xc3\xa9\xe2\x94\x80\xf0\x9f\x98\x80");
}

}  // namespace
}  // namespace korv::pc
