/*
 * Works out what the terminal can do from terminfo, and which character set it takes from the
 * locale. readCapabilities loads the terminal's entry with setupterm; the helpers that ask for
 * flags, numbers and strings read that current entry, so they may run only between setupterm and
 * del_curterm, and the strings are copied before it is freed. The charset functions need no
 * terminal: charsetOfLocale asks the C library and falls back on the text of the environment
 * variables.
 */
#include "host/terminal/Capabilities.h"

#include <langinfo.h>
#include <locale.h>
// terminfo's header defines a macro for every capability's long name: it stays in this file.
#include <term.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/terminal/ControlSequences.h"

namespace korv::terminal {

namespace {

// terminfo's count of colours from which the bright colours are colours of their own.
constexpr int kBrightColours = 16;
constexpr int kDirectColours = 1 << 24;

bool hasFlag(const char* name) {
  // tigetflag gives 0 for an absent flag and -1 for a name that is no flag, so only a positive
  // answer counts.
  return tigetflag(name) > 0;
}

// A string capability, or empty where the terminal has none.
std::string stringCapability(const char* name) {
  const char* value = tigetstr(name);
  // tigetstr answers null for an absent capability and -1 as a pointer for a name that is no
  // string capability; that pointer must not be read as text.
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

// Without its delays ("$<5>"), which no terminal of today needs.
std::string withoutPadding(std::string text) {
  // The search resumes at the same place, as the erase moves the rest of the text there: "a$<5>b"
  // becomes "ab".
  for (std::size_t start = text.find("$<"); start != std::string::npos;
       start = text.find("$<", start)) {
    const std::size_t end = text.find('>', start);
    // A "$<" that is never closed is no delay and stays in the text.
    if (end == std::string::npos) break;
    text.erase(start, end - start + 1);
  }
  return text;
}

bool declaresTrueColour(const char* colorterm) {
  if (colorterm == nullptr) return false;
  const std::string_view value(colorterm);
  return value == "truecolor" || value == "24bit";
}

ColourDepth colourDepth(const char* colorterm) {
  const int colours = tigetnum("colors");
  // An absent count comes back negative, so it means no colours too. This test comes first:
  // COLORTERM cannot give colours to a terminal whose entry has fewer than 8.
  if (colours < 8) return ColourDepth::None;
  if (declaresTrueColour(colorterm) || hasFlag("RGB") || colours >= kDirectColours) {
    return ColourDepth::TrueColour;
  }
  return colours >= kBrightColours ? ColourDepth::Ansi16 : ColourDepth::Ansi8;
}

Capabilities fromTerminfo(const char* colorterm) {
  Capabilities caps;
  caps.colours = colourDepth(colorterm);
  caps.backgroundColourErase = hasFlag("bce");
  caps.eraseCharacters = !stringCapability("ech").empty();
  caps.hideCursor = !stringCapability("civis").empty();
  caps.cursorShapes = !stringCapability("Ss").empty();
  caps.blink = !stringCapability("blink").empty();
  caps.enterAlternateScreen = withoutPadding(stringCapability("smcup"));
  caps.leaveAlternateScreen = withoutPadding(stringCapability("rmcup"));
  return caps;
}

}  // namespace

std::optional<Capabilities> readCapabilities(const char* term, const char* colorterm,
                                             std::string& whyNot) {
  const std::string name = term == nullptr ? "" : term;
  if (name.empty()) {
    whyNot = "korvellandrix needs to know the terminal, but TERM is not set";
    return std::nullopt;
  }
  int error = 0;
  // Given a place for the error, setupterm returns on failure; with a null pointer it would print
  // a message and exit the program.
  if (setupterm(name.c_str(), -1, &error) != 0) {
    whyNot = "korvellandrix does not know the terminal TERM=" + name +
             ": it is not in the terminfo database";
    return std::nullopt;
  }
  // rfind from position 0 tests the prefix only. An absent "cup" reads as an empty string and
  // fails the test too.
  const bool ansiAddressing = stringCapability("cup").rfind(kCsi, 0) == 0;
  const Capabilities caps = fromTerminfo(colorterm);
  del_curterm(cur_term);
  if (!ansiAddressing) {
    whyNot = "korvellandrix cannot place the cursor on the terminal TERM=" + name +
             ": it needs ANSI cursor addressing";
    return std::nullopt;
  }
  return caps;
}

// Compares only letters and digits, in lower case, as systems spell the names differently: "UTF-8"
// and "utf8" match, and "ISO-8859-1" becomes "iso88591". A codeset not listed here counts as
// ASCII.
Charset charsetOfCodeset(std::string_view codeset) {
  std::string name;
  for (const char c : codeset) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  if (name == "utf8") return Charset::Utf8;
  if (name == "iso88591") return Charset::Latin1;
  return Charset::Ascii;
}

Charset charsetOfLocaleName(const char* lcAll, const char* lcCtype, const char* lang) {
  for (const char* variable : {lcAll, lcCtype, lang}) {
    // An empty variable counts as unset. The first one set decides alone: "C" in LC_ALL gives
    // ASCII even if LANG names UTF-8.
    if (variable == nullptr || *variable == '\0') continue;
    std::string_view name = variable;
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) return Charset::Ascii;
    name.remove_prefix(dot + 1);
    // Cuts off the modifier: "de_DE.UTF-8@euro" leaves "UTF-8". Without an "@" the rest of the
    // name is taken.
    return charsetOfCodeset(name.substr(0, name.find('@')));
  }
  return Charset::Ascii;
}

Charset charsetOfLocale() {
  // A locale object of its own leaves the program's global locale as it is.
  const locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
  // newlocale fails for a locale the system lacks, but its name may still tell the codeset.
  if (locale == static_cast<locale_t>(nullptr)) {
    return charsetOfLocaleName(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
  }
  const Charset charset = charsetOfCodeset(nl_langinfo_l(CODESET, locale));
  freelocale(locale);
  return charset;
}

}  // namespace korv::terminal
