// The renderer's bytes, read by a real terminal emulator, show the screen's picture: every cell's
// glyph, colours and blink, the border around the grid and the cursor, after every operation of a
// long run of them, in terminals of the sizes players use.
#include <gtest/gtest.h>
#include <vterm.h>

#include <memory>
#include <random>
#include <string>

#include "console/TextScreen.h"
#include "host/pc/Cp437.h"
#include "host/pc/Palette.h"
#include "host/terminal/Renderer.h"

namespace korv::terminal {
namespace {

bool isBlank(std::uint8_t code) {
  return code == 32 || code == 0 || code == 255;
}

bool isColour(const VTermColor& colour, int pcColour) {
  if (!VTERM_COLOR_IS_RGB(&colour)) return false;
  const pc::Rgb want = pc::kPalette[static_cast<std::size_t>(pcColour)];
  return colour.rgb.red == want.r && colour.rgb.green == want.g && colour.rgb.blue == want.b;
}

// A terminal of one size that takes the renderer's bytes.
class EmulatedTerminal {
 public:
  EmulatedTerminal(TerminalSize size, Charset charset)
      : glyphs_(charset), size_(size), vt_(vterm_new(size.rows, size.cols), &vterm_free) {
    vterm_set_utf8(vt_.get(), 1);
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
    const Layout layout = Layout::fit(size_, picture.width());
    if (layout.tooSmall) return {};
    for (int row = 1; row <= layout.shownRows; ++row) {
      for (int col = 1; col <= picture.width(); ++col) {
        const std::string fault = cellFault(picture.cell(row, col), layout, row, col);
        if (!fault.empty()) {
          return "cell " + std::to_string(row) + "," + std::to_string(col) + ": " + fault;
        }
      }
    }
    if (!isColour(at(size_.rows - 1, size_.cols - 1).bg, picture.border()) && !coversAll(layout)) {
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
      if (!isColour(shown.bg, want.bg)) return "background is not " + std::to_string(want.bg);
      const char32_t glyph = text[static_cast<std::size_t>(part)];
      if (isBlank(want.code) || glyph == U' ') continue;
      if (shown.chars[0] != glyph) return "glyph of " + std::to_string(want.code);
      if (!isColour(shown.fg, want.fg)) return "foreground is not " + std::to_string(want.fg);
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
  TerminalSize size_;
  std::unique_ptr<VTerm, decltype(&vterm_free)> vt_;
  VTermScreen* screen_ = nullptr;
};

// Operations with valid arguments, drawn from a seeded generator: texts of every code (control
// codes move the cursor, line ends scroll), colours with blink and border, cursor places, spaces
// and clears.
void operate(TextScreen& screen, std::mt19937& random) {
  const auto pick = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  switch (pick(0, 9)) {
    case 0:
      screen.setColour(pick(0, 31), pick(0, 7), pick(0, 15));
      break;
    case 1:
    case 2:
      screen.placeCursor(pick(1, kScreenRows), pick(1, screen.width()), pick(0, 1));
      break;
    case 3:
      screen.printSpaces(pick(0, 120));
      break;
    case 4:
      if (pick(0, 20) == 0) screen.clearScreen();
      break;
    default: {
      std::string text(static_cast<std::size_t>(pick(0, 60)), ' ');
      for (char& c : text) c = static_cast<char>(pick(0, 3) == 0 ? pick(0, 255) : pick(32, 126));
      screen.printText(text, pick(0, 1) == 1);
      break;
    }
  }
}

struct Case {
  TerminalSize size;
  int startWidth;
  Capabilities caps{.colours = ColourDepth::TrueColour};
};

// GNU screen's default: no background colour erase and no erase of characters.
constexpr Capabilities kNoErase{.colours = ColourDepth::TrueColour,
                                .backgroundColourErase = false,
                                .eraseCharacters = false,
                                .cursorShapes = false};

TEST(RendererRoundTrip, TheTerminalShowsThePictureAfterEveryOperation) {
  const Case cases[] = {
      {{25, 80}, 80},   // the 80-column start, then 40 columns two terminal columns a cell
      {{25, 60}, 40},   // one terminal column a cell, the grid centred
      {{24, 80}, 40},   // row 25 hidden
      {{30, 100}, 40},  // a border all round
      {{30, 100}, 40, kNoErase},
      {{25, 80}, 80, {.colours = ColourDepth::TrueColour, .charset = Charset::Ascii}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.size.rows << "x" << c.size.cols << " erase " << c.caps.erasesInColour()
                 << " charset " << static_cast<int>(c.caps.charset));
    EmulatedTerminal terminal{c.size, c.caps.charset};
    Renderer renderer{[&terminal](std::string_view bytes) { terminal.take(bytes); }, c.size, c.caps,
                      c.startWidth};
    const DisplayStart start{c.startWidth, 1, 1};
    TextScreen screen{renderer, start};
    std::mt19937 random{7};
    for (int step = 0; step < 600; ++step) {
      if (step == 100) screen.setTextMode40();
      if (step == 300) {  // the player resizes the terminal and back
        terminal.resize({c.size.rows + 1, c.size.cols + 3});
        renderer.resize({c.size.rows + 1, c.size.cols + 3});
        renderer.presentAgain();
        terminal.resize(c.size);
        renderer.resize(c.size);
        renderer.presentAgain();
      }
      operate(screen, random);
      const std::string fault = terminal.differenceFrom(screen.picture());
      ASSERT_EQ(fault, "") << "after step " << step;
    }
  }
}

}  // namespace
}  // namespace korv::terminal
