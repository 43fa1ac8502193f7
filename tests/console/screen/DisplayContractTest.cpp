#include <functional>

#include "tests/console/screen/ScreenFixture.h"

namespace korv::testing {
namespace {

struct Operation {
  const char* what;
  std::function<void(TextScreen&)> run;
};

// Every operation of the game ends with exactly one present(), after all it changed.
const Operation kOperations[] = {
    {"setTextMode40", [](TextScreen& s) { s.setTextMode40(); }},
    {"hideKeyLine", [](TextScreen& s) { s.hideKeyLine(); }},
    {"setColour", [](TextScreen& s) { s.setColour(3, 4, 5); }},
    {"placeCursor", [](TextScreen& s) { s.placeCursor(5, 5, 1); }},
    {"clearScreen", [](TextScreen& s) { s.clearScreen(); }},
    {"printText with scroll and bell", [](TextScreen& s) { s.printText("\a\n\n\nxyz", true); }},
    {"printNumber", [](TextScreen& s) { s.printNumber(-42, true); }},
    {"printSpaces", [](TextScreen& s) { s.printSpaces(45); }},
    {"restoreAtEnd", [](TextScreen& s) { s.restoreAtEnd(); }},
};

TEST(DisplayContract, EveryOperationPresentsOnceAfterItsChanges) {
  constexpr DisplayStart kBottom{80, 25, 1};  // so the first operation also scrolls
  for (const Operation& op : kOperations) {
    SCOPED_TRACE(op.what);
    RecordingDisplay display{kBottom};
    TextScreen screen{display, kBottom};
    screen.placeCursor(23, 1);
    display.resetCounts();
    op.run(screen);
    EXPECT_EQ(display.counts().presents, 1);
    EXPECT_FALSE(display.unpresented());
    EXPECT_TRUE(display.mirrors(screen));
  }
}

// A scroll reaches the display as one move of the window and the one row it brings in, not as a
// redraw of the window's cells.
TEST_F(ScreenTest, ScrollIsOneMove) {
  for (int row = 1; row <= 24; ++row) screen.printText("row", true);
  display.resetCounts();
  screen.printText("", true);
  EXPECT_EQ(display.counts().scrolls, 1);
  EXPECT_EQ(display.counts().changedCells, screen.width());
}

// After a mix of everything the display shows what the screen holds, cell for cell.
TEST(DisplayContract, MirrorFollowsAMixedSequence) {
  constexpr DisplayStart kBottom{80, 25, 70};
  RecordingDisplay display{kBottom};
  TextScreen screen{display, kBottom};
  const std::function<void()> steps[] = {
      [&] { screen.printText("before the switch", true); },
      [&] { screen.setTextMode40(); },
      [&] { screen.setColour(18, 5, 2); },
      [&] { screen.printText(std::string(100, '\xea'), true); },
      [&] { screen.placeCursor(25, 30, 1); },
      [&] { screen.printText("bottom line text", false); },
      [&] { screen.printText("\t\x1d\x1d\x1ex", false); },
      [&] { screen.placeCursor(24, 38); },
      [&] { screen.printNumber(300, true); },
      [&] { screen.printSpaces(77); },
      [&] { screen.printText("\f", false); },
      [&] { screen.setColour(7, 0); },
      [&] {
        screen.showInputCursor(CursorShape::HalfBlock);
        screen.putGlyph('\n');
        screen.present();
      },
      [&] { screen.printText("\v\x1f\x1f\x1cO", false); },
      [&] { screen.clearScreen(); },
      [&] { screen.restoreAtEnd(); },
  };
  int step = 0;
  for (const auto& run : steps) {
    SCOPED_TRACE(::testing::Message() << "step " << ++step);
    run();
    EXPECT_TRUE(display.mirrors(screen));
  }
  EXPECT_GE(display.counts().scrolls, 3);
}

// Line input shows its cursor whatever the flag says, with its shape; then the flag rules again.
// The pending position shows in the last column.
TEST_F(ScreenTest, ShownCursorFollowsFlagAndInputShape) {
  screen.placeCursor(4, 40);
  screen.printText("x", false);
  EXPECT_EQ(display.cursor(), (ShownCursor{4, 40, false, CursorShape::Underline}));
  screen.showInputCursor(CursorShape::HalfBlock);
  screen.present();
  EXPECT_EQ(display.cursor(), (ShownCursor{4, 40, true, CursorShape::HalfBlock}));
  screen.showInputCursor(std::nullopt);
  screen.present();
  EXPECT_FALSE(display.cursor().visible);
  screen.placeCursor(std::nullopt, std::nullopt, 1);
  EXPECT_EQ(display.cursor(), (ShownCursor{4, 40, true, CursorShape::Underline}));
  display.resetCounts();
  screen.placeCursor(4);
  EXPECT_EQ(display.counts().cursorChanges, 0);  // nothing changed, nothing said
}

// Before its first operation the display keeps its own cursor; the first one hides it.
TEST_F(ScreenTest, FirstOperationHidesTheDisplaysCursor) {
  EXPECT_TRUE(display.cursor().visible);
  screen.setTextMode40();
  EXPECT_FALSE(display.cursor().visible);
}

}  // namespace
}  // namespace korv::testing
