#include "tests/console/screen/ScreenFixture.h"

namespace korv::testing {
namespace {

constexpr DisplayStart kWideDisplay{80, 10, 50};
const Cell kModeBlank{32, 7, 0, false};

bool allBlank(const TextScreen& screen, const Cell& blank) {
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= screen.width(); ++col) {
      if (screen.cell(row, col) != blank) return false;
    }
  }
  return true;
}

// The screen starts as the display is: its width and cursor, colours 7 on 0, both flags off.
TEST(ScreenStart, TakesTheDisplayAsItIs) {
  RecordingDisplay display{kWideDisplay};
  TextScreen screen{display, kWideDisplay};
  EXPECT_EQ(screen.width(), 80);
  EXPECT_EQ(screen.cursor(), (CursorPos{10, 50}));
  EXPECT_EQ(screen.foreground(), 7);
  EXPECT_EQ(screen.background(), 0);
  EXPECT_EQ(screen.border(), 0);
  EXPECT_FALSE(screen.cursorVisible());
  EXPECT_FALSE(screen.keyLineShown());
  EXPECT_EQ(display.counts().presents, 0);  // nothing shows before the first operation
}

// A display cursor on row 25 starts the screen on row 24; the window scrolls once, at the first
// operation and never again for it.
TEST(ScreenStart, OnRow25ScrollsOnceAtTheFirstOperation) {
  constexpr DisplayStart kBottom{80, 25, 7};
  RecordingDisplay display{kBottom};
  TextScreen screen{display, kBottom};
  EXPECT_EQ(screen.cursor(), (CursorPos{24, 7}));
  EXPECT_EQ(screen.scrollCount(), 0u);
  screen.setColour(2);
  EXPECT_EQ(screen.scrollCount(), 1u);
  screen.setColour(3);
  screen.printText("x", false);
  EXPECT_EQ(screen.scrollCount(), 1u);
  EXPECT_EQ(screen.charAt(24, 7), 'x');
  EXPECT_EQ(display.counts().scrolls, 1);
  EXPECT_TRUE(display.mirrors(screen));
}

// From 80 columns the switch clears all 25 rows and resets colours and cursor; the flags stay.
TEST(ScreenMode, SwitchFrom80ClearsAndResets) {
  RecordingDisplay display{kWideDisplay};
  TextScreen screen{display, kWideDisplay};
  screen.setColour(30, 12, 5);
  screen.placeCursor(25, 80, 1);
  screen.printText("z", false);
  screen.reserveKeyLine();
  display.resetCounts();
  screen.setTextMode40();
  EXPECT_EQ(screen.width(), 40);
  EXPECT_TRUE(allBlank(screen, kModeBlank));
  EXPECT_EQ(screen.foreground(), 7);
  EXPECT_EQ(screen.background(), 0);
  EXPECT_EQ(screen.border(), 0);
  EXPECT_EQ(screen.cursor(), (CursorPos{1, 1}));
  EXPECT_TRUE(screen.cursorVisible());
  EXPECT_TRUE(screen.keyLineShown());
  EXPECT_EQ(display.counts().newPictures, 1);
  EXPECT_TRUE(display.mirrors(screen));
}

// At 40 columns (a restart of the game) the switch changes nothing at all.
TEST_F(ScreenTest, SwitchAt40ChangesNothing) {
  screen.setColour(14, 1, 3);
  screen.placeCursor(12, 40);
  screen.printText("kept", false);
  const CursorPos before = screen.cursor();
  display.resetCounts();
  screen.setTextMode40();
  EXPECT_EQ(screen.cursor(), before);
  EXPECT_EQ(textAt(13, 1, 4), "kept");
  EXPECT_EQ(screen.cell(13, 1), (Cell{'k', 14, 1, false}));
  EXPECT_EQ(screen.foreground(), 14);
  EXPECT_EQ(screen.background(), 1);
  EXPECT_EQ(screen.border(), 3);
  EXPECT_EQ(display.counts().changedCells + display.counts().newPictures +
                display.counts().cursorChanges + display.counts().borderChanges,
            0);
  EXPECT_EQ(display.counts().presents, 1);
}

// hideKeyLine blanks row 25 only when the key line was reserved; the cursor keeps its place.
TEST_F(ScreenTest, HideKeyLineBlanksReservedRow25) {
  screen.placeCursor(25, 1);
  screen.printText("keys", false);
  screen.hideKeyLine();
  EXPECT_EQ(textAt(25, 1, 4), "keys");

  screen.reserveKeyLine();
  screen.setColour(std::nullopt, 4);
  screen.placeCursor(3, 3);
  screen.hideKeyLine();
  EXPECT_FALSE(screen.keyLineShown());
  EXPECT_EQ(screen.cell(25, 1), (Cell{32, 7, 4, false}));
  EXPECT_EQ(screen.cursor(), (CursorPos{3, 3}));
  screen.placeCursor(25, 1);  // allowed again
}

// With the key line reserved, clearScreen leaves row 25 to it.
TEST_F(ScreenTest, ClearScreenLeavesAReservedKeyLine) {
  screen.placeCursor(25, 1);
  screen.printText("keys", false);
  screen.reserveKeyLine();
  screen.clearScreen();
  EXPECT_EQ(textAt(25, 1, 4), "keys");
}

// At the end the start mode comes back: cleared, with the cursor home, only when the width
// differs. The cursor is shown again either way and the key line is off.
TEST(ScreenEnd, RestoresTheStartMode) {
  RecordingDisplay display{kWideDisplay};
  TextScreen screen{display, kWideDisplay};
  screen.setTextMode40();
  screen.setColour(4, 2);
  screen.placeCursor(9, 9);
  screen.printText("gone", false);
  screen.reserveKeyLine();
  screen.restoreAtEnd();
  EXPECT_EQ(screen.width(), 80);
  EXPECT_TRUE(allBlank(screen, kModeBlank));
  EXPECT_EQ(screen.cursor(), (CursorPos{1, 1}));
  EXPECT_TRUE(display.cursor().visible);
  EXPECT_FALSE(screen.keyLineShown());
  EXPECT_TRUE(display.mirrors(screen));
}

TEST_F(ScreenTest, EndKeepsTheContentsAtTheSameWidth) {
  screen.placeCursor(9, 9, 0);
  screen.printText("kept", false);
  screen.showInputCursor(CursorShape::HalfBlock);
  screen.restoreAtEnd();
  EXPECT_EQ(screen.width(), 40);
  EXPECT_EQ(textAt(9, 9, 4), "kept");
  EXPECT_EQ(screen.cursor(), (CursorPos{9, 13}));
  EXPECT_EQ(display.cursor(), (ShownCursor{9, 13, true, CursorShape::Underline}));
  EXPECT_TRUE(display.mirrors(screen));
}

}  // namespace
}  // namespace korv::testing
