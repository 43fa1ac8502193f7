#include "host/terminal/Renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace korv::terminal {
namespace {

Cell glyph(std::uint8_t code, std::uint8_t fg = 7, std::uint8_t bg = 0, bool blink = false) {
  return {code, fg, bg, blink};
}

// A renderer whose writes are kept, already past its first full paint of a 40-column picture.
class RendererTest : public ::testing::Test {
 protected:
  void open(TerminalSize size, const Capabilities& caps = {}) {
    picture = std::make_unique<ScreenPicture>(40, ShownCursor{.visible = false});
    renderer = std::make_unique<Renderer>([this](std::string_view b) { writes.emplace_back(b); },
                                          size, caps, 40);
    presented();
  }
  std::string presented() {
    writes.clear();
    renderer->present(*picture);
    picture->presented();
    EXPECT_LE(writes.size(), 1u) << "one write per console operation";
    return writes.empty() ? std::string() : writes.front();
  }
  void write(int row, int col, const Cell& cell) { picture->write(row, col, cell); }

  std::vector<std::string> writes;
  std::unique_ptr<ScreenPicture> picture;
  std::unique_ptr<Renderer> renderer;
};

// Cells next to each other need no addressing between them, and equal colours are set once.
TEST_F(RendererTest, AddressesOnlyWhereTheNextCellIsElsewhere) {
  open({25, 80});
  write(5, 3, glyph('A'));
  write(5, 4, glyph('B'));
  EXPECT_EQ(presented(), "\x1b[5;5H\x1b[37mA B ");
  write(5, 4, glyph('B', 4));  // only the colour changes: back two columns
  EXPECT_EQ(presented(), "\x1b[2D\x1b[31mB ");
  write(6, 1, glyph('C', 4));  // next row, first column
  EXPECT_EQ(presented(), "\r\nC ");
  EXPECT_EQ(presented(), "");  // nothing changed: nothing written
}

// The aiming ball's step: a blank where it was, the ball one row down, in one short write.
TEST_F(RendererTest, TheAimingStepIsAFewBytes) {
  open({25, 80});
  write(10, 1, glyph('O', 14));
  presented();
  write(10, 1, glyph(32, 14));
  write(11, 1, glyph('O', 14));
  const std::string bytes = presented();
  EXPECT_EQ(bytes, "\r  \r\nO ");
}

// A blank shows only its background: changing its foreground writes nothing.
TEST_F(RendererTest, BlanksCareOnlyForTheirBackground) {
  open({25, 80});
  write(1, 1, glyph(32, 12, 0));
  EXPECT_EQ(presented(), "");
  write(1, 1, glyph(32, 12, 1));
  EXPECT_EQ(presented(), "\x1b[H\x1b[44m  ");
}

// A long run of blanks is erased in one go, and the cursor moves on past it.
TEST_F(RendererTest, ErasesLongRunsOfBlanks) {
  open({25, 80});
  for (int col = 1; col <= 40; ++col) write(7, col, glyph('#'));
  presented();
  picture->blankRows(7, 7, glyph(32, 7, 2));
  write(7, 40, glyph('!', 7, 2));
  EXPECT_EQ(presented(), "\x1b[7H\x1b[42m\x1b[78X\x1b[78C! ");
  write(8, 1, glyph(32, 7, 4));
  write(8, 2, glyph(32, 7, 4));
  EXPECT_EQ(presented(), "\x1b[8H\x1b[41m    ");  // a short run is written
}

// Wide cells: strokes and blocks run on into the second column, other glyphs get a blank.
TEST_F(RendererTest, WideCellsContinueStrokesAndBlocks) {
  open({25, 80});
  write(1, 1, glyph(196));
  write(1, 2, glyph(179));
  write(1, 3, glyph(219));
  write(1, 4, glyph(234));
  write(1, 5, glyph(218));
  EXPECT_EQ(presented(), "\x1b[H\x1b[37m──│ ██Ω ┌─");
}

// 40 to 79 columns: one column a cell, the grid centred.
TEST_F(RendererTest, NarrowTerminalsGetOneColumnACell) {
  open({25, 60});
  write(1, 1, glyph(1));
  write(1, 2, glyph(127));
  EXPECT_EQ(presented(), "\x1b[1;11H\x1b[37m☺⌂");
}

// The PC palette: brown is AA5500 in 24-bit colour and ANSI yellow (3) in 16 colours; blink.
TEST_F(RendererTest, ColoursFollowThePcPalette) {
  open({25, 80}, {.colours = ColourDepth::TrueColour});
  write(1, 1, glyph('x', 6, 1, true));
  EXPECT_EQ(presented(), "\x1b[H\x1b[38;2;170;85;0;5;48;2;0;0;170mx ");
  open({25, 80});
  write(1, 1, glyph('x', 6, 1));
  write(1, 2, glyph('y', 14, 0));
  EXPECT_EQ(presented(), "\x1b[H\x1b[33;44mx \x1b[93;40my ");
}

// The cursor: shown only when visible, as an underline or a block, and hidden again.
TEST_F(RendererTest, ShowsTheLineInputCursor) {
  open({25, 80});
  picture->showCursor({12, 27, true, CursorShape::Underline});
  EXPECT_EQ(presented(), "\x1b[12;53H\x1b[4 q\x1b[?25h");
  picture->showCursor({12, 27, true, CursorShape::HalfBlock});
  EXPECT_EQ(presented(), "\x1b[2 q");
  picture->showCursor({12, 27, false, CursorShape::HalfBlock});
  EXPECT_EQ(presented(), "\x1b[?25l");
}

TEST_F(RendererTest, RingsTheBell) {
  open({25, 80});
  picture->ringBell();
  EXPECT_EQ(presented(), "\a");
}

// A terminal of 24 rows shows rows 1 to 24; a change on row 25 writes nothing.
TEST_F(RendererTest, TwentyFourRowsHideRowTwentyFive) {
  open({24, 80});
  write(25, 1, glyph(196));
  EXPECT_EQ(presented(), "");
  write(24, 1, glyph(196));
  EXPECT_EQ(presented(), "\x1b[24H\x1b[37m──");
}

// The border fills the terminal around the grid.
TEST_F(RendererTest, TheBorderFillsTheMargins) {
  open({27, 100});
  picture->setBorder(1);
  std::string rows;
  for (int row = 2; row <= 26; ++row) rows += "\x1b[10X\x1b[90C\x1b[K\r\n";
  EXPECT_EQ(presented(),
            "\x1b[44m\x1b[H\x1b[2K\n" + rows.substr(0, rows.size() - 2) + "\r\n\x1b[2K");
}

// Too small a terminal shows a request for a larger window, with the size needed and the size it
// has, and nothing else; growing it paints everything again.
TEST_F(RendererTest, TooSmallShowsARequestThenGrowingRepaints) {
  open({20, 30});
  write(1, 1, glyph('A'));
  EXPECT_EQ(presented(), "");
  renderer->resize({25, 80});
  const std::string repaint = presented();
  EXPECT_NE(repaint.find("\x1b[2J"), std::string::npos);
  EXPECT_NE(repaint.find("A "), std::string::npos);
  writes.clear();
  renderer->resize({20, 30});
  renderer->presentAgain();  // the terminal's own change, between two operations
  const std::string request = writes.empty() ? std::string() : writes.front();
  EXPECT_NE(request.find("Please make the window"), std::string::npos);
  EXPECT_NE(request.find("40 x 24 or larger is needed"), std::string::npos) << request;
  EXPECT_NE(request.find("(now 30 x 20)"), std::string::npos) << request;
  EXPECT_EQ(presented(), "");
}

// A full paint of the 80-column picture stays small, and happens only when asked.
TEST_F(RendererTest, RepaintsOnlyWhenAsked) {
  open({25, 80});
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 40; ++col) write(row, col, glyph(196, 2, 0));
  }
  EXPECT_LT(presented().size(), 7000u);
  renderer->repaintAll();
  const std::string repaint = presented();
  EXPECT_EQ(repaint.rfind("\x1b[?25l\x1b[0m", 0), 0u);  // begins by resetting the terminal
  EXPECT_NE(repaint.find("──"), std::string::npos);
  EXPECT_EQ(presented(), "");
}

// A terminal without background colour erase (GNU screen's default) gets its blanks written in
// their colours, a full paint included; where it has no erase of characters either, nothing
// erases but the clearing of the whole screen in the terminal's own colours.
TEST_F(RendererTest, WithoutBackgroundColourEraseBlanksAreWritten) {
  const Capabilities screenLike{.colours = ColourDepth::Ansi8,
                                .backgroundColourErase = false,
                                .eraseCharacters = false,
                                .cursorShapes = false};
  open({25, 80}, screenLike);
  for (int col = 1; col <= 40; ++col) write(7, col, glyph('#'));
  presented();
  picture->blankRows(7, 7, glyph(32, 7, 2));
  EXPECT_EQ(presented(), "\x1b[7H\x1b[42m" + std::string(80, ' '));
  picture->setBorder(1);
  renderer->resize({27, 100});
  const std::string repaint = presented();
  EXPECT_EQ(repaint.find("\x1b[2J"), repaint.find("\x1b[0m") + 4) << "cleared in default colours";
  for (const char* erase : {"X", "\x1b[K", "\x1b[2K"}) {
    EXPECT_EQ(repaint.find(erase), std::string::npos) << erase;
  }
  EXPECT_NE(repaint.find("\x1b[44m\x1b[H" + std::string(100, ' ')), std::string::npos)
      << "the border's first row";
}

// Each terminal gets only the sequences it has: no cursor shapes, hiding or blink where terminfo
// has none, bold for the bright colours of eight-colour terminals, no colours on a monochrome one.
TEST_F(RendererTest, SendsOnlyWhatTheTerminalHas) {
  struct Case {
    const char* name;
    Capabilities caps;
    std::string present;
    std::string absent;
  };
  const Case cases[] = {
      {"eight colours", {.colours = ColourDepth::Ansi8}, "\x1b[1;37;5mB \x1b[22;37;25ma ", "97"},
      {"no cursor shapes", {.cursorShapes = false}, "\x1b[?25h", " q"},
      {"no cursor hiding", {.hideCursor = false}, "\x1b[4 q", "\x1b[?25"},
      {"monochrome", {.colours = ColourDepth::None, .blink = false}, "B a ", "m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open({25, 80}, c.caps);
    write(3, 1, glyph('B', 15, 0, true));
    write(3, 2, glyph('a', 7));
    picture->showCursor({12, 27, true, CursorShape::Underline});
    const std::string bytes = presented();
    EXPECT_NE(bytes.find(c.present), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find(c.absent), std::string::npos) << bytes;
  }
}

}  // namespace
}  // namespace korv::terminal
