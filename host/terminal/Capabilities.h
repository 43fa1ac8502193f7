#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/terminal/ColourParameters.h"

namespace korv::terminal {

// The character set the locale gives the terminal's text: every glyph is shown by the nearest
// character it has.
enum class Charset { Utf8, Latin1, Ascii };

// What this terminal can do. The renderer speaks the sequences of ANSI terminals (ECMA-48 and
// DEC's private modes); these say which of them the terminal has, as its terminfo entry and the
// locale tell, read once at start. The defaults are those of an xterm-like terminal.
struct Capabilities {
  ColourDepth colours = ColourDepth::Ansi16;
  bool backgroundColourErase = true;  // erased cells take the current background (bce)
  bool eraseCharacters = true;        // CSI n X erases cells in place (ech)
  bool hideCursor = true;             // the cursor can be hidden and shown (civis)
  bool cursorShapes = true;           // CSI n SP q sets the cursor's shape (Ss)
  bool blink = true;                  // SGR 5 (blink)
  // The terminal's own sequences into and out of its alternate screen; empty where it has none.
  std::string enterAlternateScreen = "\x1b[?1049h";
  std::string leaveAlternateScreen = "\x1b[?1049l";
  Charset charset = Charset::Utf8;
  // Each row of a 40-column grid can be one double-width line (DEC's ESC # 6), so that a cell is
  // one wide glyph rather than a glyph and a blank. Only an answer of the terminal tells.
  bool doubleWidthLines = false;

  // Whether cells can be erased in their background colour rather than written as blanks.
  bool erasesInColour() const { return backgroundColourErase || colours == ColourDepth::None; }
};

// The capabilities of terminal type `term` (TERM, may be null) from the terminfo database, with
// the colour depth that COLORTERM (may be null) declares. Empty, with `whyNot` saying why in one
// line, when the game cannot run there: TERM is unknown, or the terminal cannot place its
// cursor by ANSI cursor addressing.
std::optional<Capabilities> readCapabilities(const char* term, const char* colorterm,
                                             std::string& whyNot);

// The character set of the locale the environment names (LC_ALL, LC_CTYPE, LANG). Where that
// locale is not installed, the character set its name gives (see charsetOfLocaleName): a UTF-8
// terminal's locale is often named without ever having been generated.
Charset charsetOfLocale();
// The character set of a codeset's name, whatever its case and punctuation ("UTF-8", "utf8",
// "ISO-8859-1", "iso88591"); ASCII for any other.
Charset charsetOfCodeset(std::string_view codeset);
// The character set named by the first of LC_ALL, LC_CTYPE and LANG that is set and not empty
// (each may be null): the codeset after the name's ".", up to any "@" modifier; ASCII where none
// is named.
Charset charsetOfLocaleName(const char* lcAll, const char* lcCtype, const char* lang);

}  // namespace korv::terminal
