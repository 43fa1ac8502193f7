#pragma once

// A terminal emulator (libvterm) that takes the renderer's bytes and says where what it shows
// differs from the screen's picture.
#include <vterm.h>

#include <memory>
#include <string>

#include "console/ScreenPicture.h"
#include "host/pc/Cp437.h"
#include "host/pc/Palette.h"
#include "host/terminal/ColourParameters.h"
#include "host/terminal/Glyphs.h"
#include "host/terminal/Layout.h"

namespace korv::terminal {

inline bool isBlank(std::uint8_t code) {
  return code == 32 || code == 0 || code == 255;
}

// The ANSI colour of a PC colour: the PC counts blue as bit 0, green as bit 1 and red as bit 2
// of its colours, ANSI red as bit 0 and blue as bit 2; the bright half is 8 on in both.
inline int ansiColourOf(int pcColour) {
  return (pcColour & 8) | (pcColour & 4) >> 2 | (pcColour & 2) | (pcColour & 1) << 2;
}

// Whether a terminal cell's colour is the PC colour, as a terminal of `depth` shows it: its RGB
// in 24-bit colour, its ANSI colour in 16, and the same in 8 (with bold for the bright
// foregrounds, which this terminal shows bright), where a bright background shows dark.
inline bool isColour(const VTermColor& colour, int pcColour,
                     ColourDepth depth = ColourDepth::TrueColour, bool background = false) {
  if (depth != ColourDepth::TrueColour) {
    const int want = depth == ColourDepth::Ansi8 && background ? pcColour & 7 : pcColour;
    return VTERM_COLOR_IS_INDEXED(&colour) && colour.indexed.idx == ansiColourOf(want);
  }
  if (!VTERM_COLOR_IS_RGB(&colour)) return false;
  const pc::Rgb want = pc::kPalette[static_cast<std::size_t>(pcColour)];
  return colour.rgb.red == want.r && colour.rgb.green == want.g && colour.rgb.blue == want.b;
}

// A terminal of one size that takes the renderer's bytes.
class EmulatedTerminal {
 public:
  EmulatedTerminal(TerminalSize size, Charset charset, bool doubleWidthLines = false,
                   ColourDepth colours = ColourDepth::TrueColour)
      : glyphs_(charset),
        doubleWidthLines_(doubleWidthLines),
        colours_(colours),
        size_(size),
        vt_(vterm_new(size.rows, size.cols), &vterm_free) {
    vterm_set_utf8(vt_.get(), 1);
    // An eight-colour terminal shows bold text in the bright half of the colours.
    vterm_state_set_bold_highbright(vterm_obtain_state(vt_.get()), 1);
    screen_ = vterm_obtain_screen(vt_.get());
    vterm_screen_reset(screen_, 1);
  }

  void take(std::string_view bytes) { vterm_input_write(vt_.get(), bytes.data(), bytes.size()); }
  void resize(TerminalSize size) {
    size_ = size;
    vterm_set_size(vt_.get(), size.rows, size.cols);
  }

  // What differs between the terminal and the picture, or "" when it shows the picture.
  std::string differenceFrom(const ScreenPicture& picture) const {
    const Layout layout = Layout::fit(size_, picture.width(), doubleWidthLines_);
    if (layout.tooSmall) return {};
    for (int row = 1; row <= layout.shownRows; ++row) {
      const VTermLineInfo* line =
          vterm_state_get_lineinfo(vterm_obtain_state(vt_.get()), layout.top + row - 1);
      if ((line->doublewidth != 0) != layout.doubleWidth) {
        return "row " + std::to_string(row) + " is not of the width it should have";
      }
      for (int col = 1; col <= picture.width(); ++col) {
        const std::string fault = cellFault(picture.cell(row, col), layout, row, col);
        if (!fault.empty()) {
          return "cell " + std::to_string(row) + "," + std::to_string(col) + ": " + fault;
        }
      }
    }
    if (!isColour(at(size_.rows - 1, size_.cols - 1).bg, picture.border(), colours_, true) &&
        !coversAll(layout)) {
      return "the border is not in colour " + std::to_string(picture.border());
    }
    const ShownCursor& cursor = picture.cursor();
    if (cursor.visible && cursor.row <= layout.shownRows) {
      VTermPos pos{};
      vterm_state_get_cursorpos(vterm_obtain_state(vt_.get()), &pos);
      if (pos.row != layout.top + cursor.row - 1 ||
          pos.col != layout.left + (cursor.col - 1) * layout.cellColumns) {
        return "the cursor stands elsewhere";
      }
    }
    return {};
  }

 private:
  VTermScreenCell at(int row, int col) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row, col}, &cell);
    return cell;
  }

  bool coversAll(const Layout& layout) const {
    return layout.top == 0 && layout.left == 0 && layout.shownRows >= size_.rows;
  }

  // A blank shows only its background; a glyph two columns wide may leave one of them blank.
  std::string cellFault(const Cell& want, const Layout& layout, int row, int col) const {
    const int y = layout.top + row - 1;
    const int x = layout.left + (col - 1) * layout.cellColumns;
    const std::u32string text =
        decoded(layout.cellColumns == 2 ? glyphs_.wide(want.code) : glyphs_.narrow(want.code));
    for (int part = 0; part < layout.cellColumns; ++part) {
      const VTermScreenCell shown = at(y, x + part);
      if (!isColour(shown.bg, want.bg, colours_, true))
        return "background is not " + std::to_string(want.bg);
      const char32_t glyph = text[static_cast<std::size_t>(part)];
      if (isBlank(want.code) || glyph == U' ') continue;
      if (shown.chars[0] != glyph) return "glyph of " + std::to_string(want.code);
      if (!isColour(shown.fg, want.fg, colours_))
        return "foreground is not " + std::to_string(want.fg);
      if ((shown.attrs.blink != 0) != want.blink) return "blink";
    }
    return {};
  }

  static std::u32string decoded(const std::string& utf8) {
    std::u32string text;
    for (std::size_t i = 0; i < utf8.size();) {
      const auto lead = static_cast<unsigned char>(utf8[i]);
      const std::size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
      char32_t ch = length == 1 ? lead : lead & (0x7f >> length);
      for (std::size_t k = 1; k < length; ++k) ch = (ch << 6) | (utf8[i + k] & 0x3f);
      text += ch;
      i += length;
    }
    return text;
  }

  Glyphs glyphs_;
  bool doubleWidthLines_;
  ColourDepth colours_;
  TerminalSize size_;
  std::unique_ptr<VTerm, decltype(&vterm_free)> vt_;
  VTermScreen* screen_ = nullptr;
};

}  // namespace korv::terminal
