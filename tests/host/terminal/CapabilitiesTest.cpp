// What the terminal can do comes from its terminfo entry (Debian's ncurses-base entries): the
// sequences the renderer may use, the terminals it refuses, and the glyphs of each character set.
#include "host/terminal/Capabilities.h"

#include <gtest/gtest.h>

#include <string>

#include "host/terminal/Glyphs.h"

namespace korv::terminal {
namespace {

struct Case {
  const char* term;
  const char* colorterm;
  ColourDepth colours;
  bool bce;
  bool ech;
  bool hideCursor;
  bool cursorShapes;
  bool alternateScreen;
};

TEST(Capabilities, ComeFromTheTerminfoEntry) {
  const Case cases[] = {
      {"xterm-256color", nullptr, ColourDepth::Ansi16, true, true, true, true, true},
      {"xterm-256color", "truecolor", ColourDepth::TrueColour, true, true, true, true, true},
      {"xterm", nullptr, ColourDepth::Ansi8, true, true, true, true, true},
      {"tmux-256color", nullptr, ColourDepth::Ansi16, false, false, true, true, true},
      {"screen", nullptr, ColourDepth::Ansi8, false, false, true, false, true},
      {"linux", nullptr, ColourDepth::Ansi8, true, true, true, false, false},
      // A colour declaration inherited from an outer terminal does not give vt100 colours.
      {"vt100", "truecolor", ColourDepth::None, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    std::string whyNot;
    const auto caps = readCapabilities(c.term, c.colorterm, whyNot);
    ASSERT_TRUE(caps.has_value()) << whyNot;
    EXPECT_EQ(caps->colours, c.colours);
    EXPECT_EQ(caps->backgroundColourErase, c.bce);
    EXPECT_EQ(caps->eraseCharacters, c.ech);
    EXPECT_EQ(caps->hideCursor, c.hideCursor);
    EXPECT_EQ(caps->cursorShapes, c.cursorShapes);
    EXPECT_EQ(!caps->enterAlternateScreen.empty(), c.alternateScreen);
    EXPECT_EQ(caps->enterAlternateScreen.find('$'), std::string::npos) << "padding left in";
  }
}

// Refused in one line that names TERM: no entry, no cursor addressing, or not ANSI's.
TEST(Capabilities, RefusesTerminalsThatCannotPlaceTheCursor) {
  for (const char* term : {"dumb", "vt52", "no-such-terminal"}) {
    SCOPED_TRACE(term);
    std::string whyNot;
    EXPECT_FALSE(readCapabilities(term, nullptr, whyNot).has_value());
    EXPECT_NE(whyNot.find(std::string("TERM=") + term), std::string::npos) << whyNot;
    EXPECT_EQ(whyNot.find('\n'), std::string::npos);
  }
  std::string whyNot;
  EXPECT_FALSE(readCapabilities(nullptr, nullptr, whyNot).has_value());
  EXPECT_NE(whyNot.find("TERM"), std::string::npos);
}

// The game's glyphs in each character set: UTF-8 as the PC shows them, Latin-1 with the
// characters it has, ASCII with plain ones; two columns a cell continue the rules.
TEST(Glyphs, FollowTheCharacterSet) {
  struct GlyphCase {
    Charset charset;
    std::uint8_t code;
    std::string narrow;
    std::string wide;
  };
  const GlyphCase cases[] = {
      {Charset::Utf8, 234, "Ω", "Ω "},         {Charset::Utf8, 196, "─", "──"},
      {Charset::Latin1, 234, "i", "i "},       {Charset::Latin1, 196, "-", "--"},
      {Charset::Latin1, 130, "\xe9", "\xe9 "},  // é
      {Charset::Latin1, 179, "|", "| "},       {Charset::Ascii, 234, "i", "i "},
      {Charset::Ascii, 196, "-", "--"},        {Charset::Ascii, 179, "|", "| "},
      {Charset::Ascii, 205, "=", "=="},        {Charset::Ascii, 218, "+", "+-"},
      {Charset::Ascii, 219, "#", "##"},        {Charset::Ascii, 130, "e", "e "},
      {Charset::Ascii, 'O', "O", "O "},
  };
  for (const GlyphCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.charset) << " code " << int{c.code});
    const Glyphs glyphs(c.charset);
    EXPECT_EQ(glyphs.narrow(c.code), c.narrow);
    EXPECT_EQ(glyphs.wide(c.code), c.wide);
  }
}

// Outside UTF-8 nothing but single bytes goes out, and ASCII never a byte above 126.
TEST(Glyphs, AsciiAndLatin1AreOneByteACell) {
  const Glyphs ascii(Charset::Ascii);
  const Glyphs latin1(Charset::Latin1);
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE(code);
    const std::string& a = ascii.narrow(static_cast<std::uint8_t>(code));
    ASSERT_EQ(a.size(), 1u);
    EXPECT_TRUE(a[0] >= 32 && a[0] <= 126);
    const std::string& l = latin1.narrow(static_cast<std::uint8_t>(code));
    ASSERT_EQ(l.size(), 1u);
    const auto byte = static_cast<unsigned char>(l[0]);
    EXPECT_TRUE((byte >= 32 && byte <= 126) || byte >= 0xA0) << "a control byte";
  }
}

// Where the locale the environment names is not installed, its name still tells the character
// set: the first of LC_ALL, LC_CTYPE and LANG that is set and not empty, by the codeset after
// its "." (any case and punctuation, before an "@" modifier).
TEST(Capabilities, CharsetFromTheLocalesName) {
  const struct LocaleCase {
    const char* lcAll;
    const char* lcCtype;
    const char* lang;
    Charset charset;
  } cases[] = {
      {nullptr, nullptr, "xx_YY.UTF-8", Charset::Utf8},
      {nullptr, nullptr, "en_US.utf8", Charset::Utf8},
      {nullptr, nullptr, "de_DE.Utf-8@euro", Charset::Utf8},
      {nullptr, nullptr, "fr_FR.ISO-8859-1", Charset::Latin1},
      {nullptr, nullptr, "fr_FR.iso88591@euro", Charset::Latin1},
      {nullptr, nullptr, "fr_FR.ISO-8859-15", Charset::Ascii},
      {nullptr, nullptr, "ja_JP.eucJP", Charset::Ascii},
      {nullptr, nullptr, "en_US", Charset::Ascii},
      {nullptr, nullptr, "C", Charset::Ascii},
      {nullptr, nullptr, "UTF-8", Charset::Ascii},  // a codeset follows a "." only
      {nullptr, nullptr, nullptr, Charset::Ascii},
      {"C", nullptr, "en_US.UTF-8", Charset::Ascii},  // LC_ALL first
      {"", nullptr, "en_US.UTF-8", Charset::Utf8},    // an empty one is not set
      {nullptr, "xx_YY.UTF-8", "C", Charset::Utf8},   // then LC_CTYPE
      {"", "", "xx_YY.UTF-8", Charset::Utf8},
      {"en_US.UTF-8", "C", "C", Charset::Utf8},
  };
  for (const LocaleCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << (c.lcAll ? c.lcAll : "-") << " " << (c.lcCtype ? c.lcCtype : "-") << " "
                 << (c.lang ? c.lang : "-"));
    EXPECT_EQ(charsetOfLocaleName(c.lcAll, c.lcCtype, c.lang), c.charset);
  }
}

}  // namespace
}  // namespace korv::terminal
