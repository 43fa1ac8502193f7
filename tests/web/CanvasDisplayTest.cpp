#include "host/web/CanvasDisplay.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/TextScreen.h"
#include "host/pc/Glyphs.h"
#include "host/pc/Palette.h"
#include "tests/web/FakePage.h"

namespace korv::testing {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using web::CanvasDisplay;

// A twentieth of the 40-column frame's 320 x 200 pixels on each side.
constexpr int kBorderWidth = 16;
constexpr int kBorderHeight = 10;

// A canvas that keeps what it was given and each rectangle painted.
class FakeCanvas : public web::Canvas {
 public:
  void show(std::span<const std::uint32_t> pixels, int w, int h, web::CanvasRect changed) override {
    shown.assign(pixels.begin(), pixels.end());
    width = w;
    height = h;
    painted.push_back(changed);
  }
  void bell() override { ++bells; }

  // The palette colour a canvas pixel shows, or -1.
  int colourAt(int x, int y) const {
    const std::uint32_t p = shown[static_cast<std::size_t>(y * width + x)];
    for (int c = 0; c < 16; ++c) {
      const pc::Rgb rgb = pc::kPalette[static_cast<std::size_t>(c)];
      if (p == (0xFF000000u | rgb.b << 16 | rgb.g << 8 | rgb.r)) return c;
    }
    return -1;
  }
  // Whether cell (row, col) shows `code` in `fg` on `bg`.
  bool cellShows(int row, int col, std::uint8_t code, int fg, int bg) const {
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        const int at =
            colourAt(kBorderWidth + (col - 1) * 8 + x, kBorderHeight + (row - 1) * 8 + y);
        if (at != (pc::glyph8x8(code).inked(x, y) ? fg : bg)) return false;
      }
    }
    return true;
  }

  std::vector<std::uint32_t> shown;
  int width = 0;
  int height = 0;
  std::vector<web::CanvasRect> painted;
  int bells = 0;
};

class CanvasDisplayTest : public ::testing::Test {
 protected:
  static constexpr DisplayStart kStart{40, 1, 1};

  void SetUp() override {
    waits.add(display);
    screen.placeCursor(1, 1, 0);
    waits.waitUntil(page.now(), nullptr);
    canvas.painted.clear();
  }
  // The painted rectangle of cells (row, first)..(row, last), border included.
  static web::CanvasRect cells(int row, int first, int last) {
    const int x = kBorderWidth, y = kBorderHeight;
    return {x + (first - 1) * 8, y + (row - 1) * 8, x + last * 8, y + row * 8};
  }

  FakePage page;
  web::PageWaits waits{page};
  FakeCanvas canvas;
  CanvasDisplay display{canvas, page.now()};
  TextScreen screen{display, kStart};
};

// The first paint is the whole canvas, the frame in its border of the border colour; after that
// everything presented before the page waits is painted at once, only where cells changed, and a
// present that changes nothing paints nothing.
TEST_F(CanvasDisplayTest, PaintsWhatChangedOnceAWait) {
  EXPECT_EQ(canvas.width, 352);
  EXPECT_EQ(canvas.height, 220);
  screen.setColour(14, 1, 0);
  screen.placeCursor(3, 5);
  screen.printText("AB", false);
  screen.placeCursor(3, 9);
  screen.printText("C", false);
  waits.waitUntil(page.now() + milliseconds(500), nullptr);
  ASSERT_EQ(canvas.painted.size(), 1u);
  EXPECT_EQ(canvas.painted[0], cells(3, 5, 9));
  EXPECT_TRUE(canvas.cellShows(3, 5, 'A', 14, 1));
  EXPECT_TRUE(canvas.cellShows(3, 9, 'C', 14, 1));
  EXPECT_TRUE(canvas.cellShows(3, 8, ' ', 7, 0));

  screen.setColour(2);
  screen.placeCursor(10, 10);
  waits.waitUntil(page.now() + milliseconds(500), nullptr);
  EXPECT_EQ(canvas.painted.size(), 1u);

  screen.setColour(std::nullopt, std::nullopt, 4);
  screen.bell();
  screen.present();
  waits.waitUntil(page.now() + milliseconds(500), nullptr);
  ASSERT_EQ(canvas.painted.size(), 2u);
  EXPECT_EQ(canvas.painted[1], (web::CanvasRect{0, 0, 352, 220}));
  EXPECT_EQ(canvas.colourAt(0, 0), 4);
  EXPECT_EQ(canvas.colourAt(351, 219), 4);
  EXPECT_EQ(canvas.bells, 1);
}

// While nothing blinks the page waits in one turn and paints nothing; a blinking cell repaints
// its rows every 16 frames of 1/60 s, a shown cursor its lines every 32 (the page's pace), on
// turns of the cells' when both blink: nothing else is painted.
TEST_F(CanvasDisplayTest, RepaintsOnlyAtTheBlinksTurns) {
  waits.waitUntil(page.now() + seconds(2), nullptr);
  EXPECT_TRUE(canvas.painted.empty());
  EXPECT_EQ(page.turns().size(), 1u);

  screen.setColour(20, 0);  // 4 with blink
  screen.placeCursor(5, 1);
  screen.printText("X", false);
  waits.waitUntil(page.now() + milliseconds(100), nullptr);
  canvas.painted.clear();
  waits.waitUntil(page.now() + seconds(2), nullptr);
  EXPECT_GE(canvas.painted.size(), 7u);
  EXPECT_LE(canvas.painted.size(), 8u);
  for (const auto& rect : canvas.painted) {
    EXPECT_GE(rect.y0, cells(5, 1, 1).y0);
    EXPECT_LE(rect.y1, cells(5, 1, 1).y1);
  }
  const bool shownNow = canvas.cellShows(5, 1, 'X', 4, 0);
  const bool hiddenNow = canvas.cellShows(5, 1, ' ', 0, 0);
  EXPECT_NE(shownNow, hiddenNow);

  screen.placeCursor(12, 27, 1);
  waits.waitUntil(page.now() + milliseconds(100), nullptr);
  canvas.painted.clear();
  waits.waitUntil(page.now() + seconds(2), nullptr);
  EXPECT_GE(canvas.painted.size(), 7u);
  EXPECT_LE(canvas.painted.size(), 8u);

  screen.placeCursor(5, 1);
  screen.printText(" ", false);  // no cell blinks now
  waits.waitUntil(page.now() + milliseconds(100), nullptr);
  canvas.painted.clear();
  const std::size_t turnsBefore = page.turns().size();
  waits.waitUntil(page.now() + seconds(4), nullptr);
  EXPECT_GE(canvas.painted.size(), 7u);
  EXPECT_LE(canvas.painted.size(), 8u);
  EXPECT_LE(page.turns().size() - turnsBefore, canvas.painted.size() + 1);
}

// The blink's phase, counted from the display's start: a blinking cell shows its glyph in its
// colour for the first 16 frames of 1/60 s, the bare background for the next 16, then the glyph.
TEST_F(CanvasDisplayTest, BlinkingCellsShowTheirGlyphFirstAndTheirBackgroundNext) {
  screen.setColour(20, 1);  // 4 with blink, on blue
  screen.placeCursor(5, 1);
  screen.printText("X", false);
  struct Case {
    double frame;  // frames of 1/60 s since the start
    bool glyph;
  };
  const Case cases[] = {{0.5, true}, {15.5, true}, {16.5, false}, {31.5, false}, {32.5, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    waits.waitUntil(
        std::chrono::duration_cast<Instant>(std::chrono::duration<double>(c.frame / 60)), nullptr);
    EXPECT_TRUE(canvas.cellShows(5, 1, c.glyph ? 'X' : ' ', 4, 1));
  }
}

}  // namespace
}  // namespace korv::testing
