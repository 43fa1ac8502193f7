// The window's pixels, painted through SDL's dummy video driver into the window's surface and
// compared, cell by cell and pixel by pixel, with the font's own bitmaps in the palette's colours.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "console/TextScreen.h"
#include "host/pc/Glyphs.h"
#include "host/pc/Palette.h"
#include "host/window/FrameLayout.h"
#include "host/window/Window.h"
#include "host/window/WindowDisplay.h"

namespace korv::window {
namespace {

constexpr BlinkPhase kForegroundPhase{true, true};
constexpr BlinkPhase kBackgroundPhase{false, true};
constexpr BlinkPhase kCursorHiddenPhase{true, false};

// One cell as the window should show it.
struct ExpectedCell {
  int row, col;
  std::uint8_t code;
  int fg, bg;
  bool blink = false;
};

// The scan lines of a cell that a cursor covers, from the top of the cell.
struct CursorLines {
  int first = 0;
  int last = -1;
  int colour = 0;
};

pc::Rgb colourAt(SDL_Surface* surface, int x, int y) {
  const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
  std::uint32_t pixel = 0;
  std::memcpy(&pixel, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
  pc::Rgb rgb{};
  SDL_GetRGB(pixel, surface->format, &rgb.r, &rgb.g, &rgb.b);
  return rgb;
}

class WindowPixels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }

  void open(int columns) {
    display = std::make_unique<WindowDisplay>(columns);
    screen = std::make_unique<TextScreen>(*display, DisplayStart{columns, 1, 1});
    std::string whyNot;
    window = Window::open(columns, whyNot);
    ASSERT_TRUE(window) << whyNot;
  }
  void TearDown() override { window.reset(); }

  SDL_Surface* surface() const { return SDL_GetWindowSurface(window->sdl()); }
  FrameLayout layout() const {
    return FrameLayout::fit(frameSizeFor(screen->width()), surface()->w, surface()->h);
  }
  void show(BlinkPhase phase = kForegroundPhase) { window->show(*display, phase); }

  // Every output pixel of the cell: the glyph's inked pixels in the foreground (the background in
  // the blink's other half), the rest in the background, the cursor's lines in its colour.
  ::testing::AssertionResult shows(const ExpectedCell& cell, BlinkPhase phase,
                                   CursorLines cursor = {}) const {
    const FrameSize frame = frameSizeFor(screen->width());
    const FrameLayout l = layout();
    for (int line = 0; line < frame.cellHeight; ++line) {
      for (int x = 0; x < frame.cellWidth; ++x) {
        const bool inked = frame.cellHeight == 16 ? pc::glyph8x16(cell.code).inked(x, line)
                                                  : pc::glyph8x8(cell.code).inked(x, line);
        int colour = inked && (!cell.blink || phase.cellsShowForeground) ? cell.fg : cell.bg;
        if (phase.cursorShown && line >= cursor.first && line <= cursor.last) {
          colour = cursor.colour;
        }
        const int frameX = (cell.col - 1) * frame.cellWidth + x;
        const int frameY = (cell.row - 1) * frame.cellHeight + line;
        for (int oy = l.firstRowOf(frameY); oy < l.firstRowOf(frameY + 1); ++oy) {
          for (int ox = frameX * l.scale; ox < (frameX + 1) * l.scale; ++ox) {
            if (colourAt(surface(), l.x + ox, l.y + oy) != pc::kPalette[colour]) {
              return ::testing::AssertionFailure()
                     << "cell " << cell.row << "," << cell.col << " (code " << int{cell.code}
                     << "): pixel " << x << "," << line << " is not colour " << colour;
            }
          }
        }
      }
    }
    return ::testing::AssertionSuccess();
  }

  // Every pixel around the picture is the border colour.
  ::testing::AssertionResult borderIs(int colour) const {
    const FrameLayout l = layout();
    SDL_Surface* s = surface();
    for (int y = 0; y < s->h; ++y) {
      for (int x = 0; x < s->w; ++x) {
        const bool inPicture = x >= l.x && x < l.x + l.width && y >= l.y && y < l.y + l.height;
        if (!inPicture && colourAt(s, x, y) != pc::kPalette[colour]) {
          return ::testing::AssertionFailure() << "pixel " << x << "," << y << " of the border";
        }
      }
    }
    return ::testing::AssertionSuccess();
  }

  std::unique_ptr<WindowDisplay> display;
  std::unique_ptr<TextScreen> screen;
  std::unique_ptr<Window> window;
};

// The title, a score sheet's rule and separators, pins and the ball on the lane, each shown after
// the screen that draws it, so that later screens paint only what they changed.
TEST_F(WindowPixels, ShowsTheGamesScreensInTheFontAndThePalette) {
  open(40);
  screen->setColour(3, 0, 0);
  screen->clearScreen();
  screen->placeCursor(8, 12);
  screen->printText("KORVELLANDRIX!", true);
  show();
  const ExpectedCell title[] = {
      {8, 12, 'K', 3, 0}, {8, 13, 'O', 3, 0}, {8, 18, 'L', 3, 0},
      {8, 25, '!', 3, 0}, {8, 26, ' ', 3, 0}, {1, 1, ' ', 3, 0},
  };
  for (const ExpectedCell& cell : title) EXPECT_TRUE(shows(cell, kForegroundPhase));

  screen->clearScreen();
  screen->setColour(15);
  screen->placeCursor(2, 1);
  screen->printText(std::string(3, '\xC4') + "\xB3" + "AL", false);
  screen->setColour(0, 2);
  screen->placeCursor(20, 1);
  screen->printText("O", false);
  screen->setColour(15, 0);
  screen->placeCursor(16, 39);
  screen->printText("\xEA", false);
  screen->placeCursor(24, 39);
  screen->printText("\xEA", false);
  show();
  const ExpectedCell sheetAndLane[] = {
      {2, 1, 196, 15, 0}, {2, 3, 196, 15, 0},  {2, 4, 179, 15, 0},   {2, 5, 'A', 15, 0},
      {20, 1, 'O', 0, 2}, {20, 2, ' ', 3, 0},  {16, 39, 234, 15, 0}, {24, 39, 234, 15, 0},
      {8, 12, ' ', 3, 0}, {25, 40, ' ', 3, 0},
  };
  for (const ExpectedCell& cell : sheetAndLane) EXPECT_TRUE(shows(cell, kForegroundPhase));
  EXPECT_TRUE(borderIs(0));
}

// A blinking cell shows its glyph in its foreground for one half of the blink and all background
// for the other; a cell beside it that does not blink looks the same in both.
TEST_F(WindowPixels, BlinksCellsWithTheBlinkFlagInBothPhases) {
  open(40);
  screen->setColour(16 + 14, 1);
  screen->placeCursor(3, 3);
  screen->printText("B", false);
  screen->setColour(14, 1);
  screen->printText("C", false);
  const ExpectedCell blinking{3, 3, 'B', 14, 1, true};
  const ExpectedCell steady{3, 4, 'C', 14, 1};
  for (const BlinkPhase phase : {kForegroundPhase, kBackgroundPhase, kForegroundPhase}) {
    SCOPED_TRACE(phase.cellsShowForeground ? "foreground phase" : "background phase");
    show(phase);
    EXPECT_TRUE(shows(blinking, phase));
    EXPECT_TRUE(shows(steady, phase));
  }
}

// The border colour surrounds the picture and fills the letterbox of a window of another shape,
// where the picture keeps its whole scale and its aspect, centred.
TEST_F(WindowPixels, FillsTheBorderAndTheLetterboxInTheBorderColour) {
  open(40);
  screen->setColour(7, 0, 4);
  screen->placeCursor(1, 1);
  screen->printText("X", false);
  show();
  EXPECT_TRUE(borderIs(4));
  SDL_SetWindowSize(window->sdl(), 1000, 400);  // scale 1: 320 x 240 fits, 640 x 480 not
  window->repaintAll();
  show();
  ASSERT_EQ(surface()->w, 1000);
  EXPECT_EQ(layout(), (FrameLayout{1, 340, 80, 320, 240}));
  EXPECT_TRUE(borderIs(4));
  EXPECT_TRUE(shows({1, 1, 'X', 7, 0}, kForegroundPhase));
  screen->setColour(std::nullopt, std::nullopt, 9);
  show();
  EXPECT_TRUE(borderIs(9));
}

// The cursor: the lowest scan line of its cell while typing over, the lower half in insert mode,
// in the colour of the cell's foreground; it blinks, leaves the cell as it was where it moved
// from, and is not drawn while the screen hides it.
TEST_F(WindowPixels, DrawsEachCursorShapeAndItsBlink) {
  open(40);
  screen->setColour(10, 1);
  screen->placeCursor(10, 5);
  screen->printText("NM", false);
  const ExpectedCell n{10, 5, 'N', 10, 1};
  const ExpectedCell m{10, 6, 'M', 10, 1};
  screen->placeCursor(10, 5, 1);
  show();
  EXPECT_TRUE(shows(n, kForegroundPhase, {7, 7, 10}));
  show(kCursorHiddenPhase);
  EXPECT_TRUE(shows(n, kCursorHiddenPhase));

  screen->showInputCursor(CursorShape::HalfBlock);
  screen->placeCursor(10, 6);
  show();
  EXPECT_TRUE(shows(n, kForegroundPhase));
  EXPECT_TRUE(shows(m, kForegroundPhase, {4, 7, 10}));

  screen->showInputCursor(std::nullopt);
  screen->placeCursor(std::nullopt, std::nullopt, 0);
  show();
  EXPECT_TRUE(shows(m, kForegroundPhase));
}

// From 80 columns the cells are 8 x 16, from the taller font, in a 640 x 400 frame.
TEST_F(WindowPixels, ShowsEightyColumnsInTheTallerFont) {
  open(80);
  screen->setColour(12, 0);
  screen->placeCursor(25, 80);
  screen->printText("\x02", false);
  screen->placeCursor(1, 1);
  screen->printText("g", false);
  show();
  EXPECT_TRUE(shows({25, 80, 2, 12, 0}, kForegroundPhase));
  EXPECT_TRUE(shows({1, 1, 'g', 12, 0}, kForegroundPhase));
}

}  // namespace
}  // namespace korv::window
