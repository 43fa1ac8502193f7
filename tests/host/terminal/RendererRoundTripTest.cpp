// The renderer's bytes, read by a real terminal emulator, show the screen's picture: every cell's
// glyph, colours and blink, the border around the grid and the cursor, after every operation of a
// long run of them, in terminals of the sizes players use.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "console/TextScreen.h"
#include "host/terminal/Renderer.h"
#include "tests/host/terminal/EmulatedTerminal.h"

namespace korv::terminal {
namespace {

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
const Capabilities kNoErase{.colours = ColourDepth::TrueColour,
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
      {{25, 80}, 80, {.colours = ColourDepth::TrueColour, .doubleWidthLines = true}},
      {{30, 101}, 40, {.colours = ColourDepth::TrueColour, .doubleWidthLines = true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.size.rows << "x" << c.size.cols << " erase " << c.caps.erasesInColour()
                 << " charset " << static_cast<int>(c.caps.charset) << " double width "
                 << c.caps.doubleWidthLines);
    EmulatedTerminal terminal{c.size, c.caps.charset, c.caps.doubleWidthLines};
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

// Every foreground with every background reaches a terminal of 16 colours, and one of 8 (with
// bold for the bright foregrounds), as its own ANSI colour.
TEST(RendererRoundTrip, EveryColourPairShowsInSixteenAndEightColours) {
  constexpr TerminalSize kSize{25, 80};
  for (const ColourDepth depth : {ColourDepth::Ansi16, ColourDepth::Ansi8}) {
    SCOPED_TRACE(depth == ColourDepth::Ansi16 ? "16 colours" : "8 colours");
    EmulatedTerminal terminal{kSize, Charset::Utf8, false, depth};
    Renderer renderer{[&terminal](std::string_view bytes) { terminal.take(bytes); }, kSize,
                      Capabilities{.colours = depth}, 80};
    ScreenPicture picture{80, ShownCursor{.visible = false}};
    // A row a foreground, a column a background; a glyph beside a blank shows both colours.
    for (int fg = 0; fg <= 15; ++fg) {
      for (int bg = 0; bg <= 7; ++bg) {
        const auto cell = [&](std::uint8_t code) {
          return Cell{code, static_cast<std::uint8_t>(fg), static_cast<std::uint8_t>(bg), false};
        };
        picture.write(fg + 1, 2 * bg + 1, cell('X'));
        picture.write(fg + 1, 2 * bg + 2, cell(' '));
      }
    }
    renderer.present(picture);
    EXPECT_EQ(terminal.differenceFrom(picture), "");
  }
}

}  // namespace
}  // namespace korv::terminal
