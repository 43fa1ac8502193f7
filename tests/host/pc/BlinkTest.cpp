#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "host/pc/Blink.h"
#include "host/pc/FrameChanges.h"

namespace korv::pc {
namespace {

constexpr Instant kStart = std::chrono::seconds(100);

// The moment frame n (or a point within a frame) begins.
Instant frame(double n) {
  return kStart + Instant(static_cast<std::int64_t>(std::ceil(n * 1e9 / 60)));
}

// Blinking cells show their foreground for frames 0-15 and their background for 16-31; the
// cursor shows for 0-7, hides for 8-15, and so on, from the same count.
TEST(Blink, TurnsTheCellsEvery16FramesAndTheCursorEvery8) {
  struct Case {
    double frame;
    BlinkPhase expected;
  };
  const Case cases[] = {
      {0, {true, true}},   {7.9, {true, true}},
      {8, {true, false}},  {15.9, {true, false}},
      {16, {false, true}}, {24, {false, false}},
      {32, {true, true}},  {60 * 3600 + 16, {false, true}},
  };
  const Blink blink(kStart);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    EXPECT_EQ(blink.phaseAt(frame(c.frame)), c.expected);
  }
}

// The next turn is the first frame of the next half period, at its exact moment, never earlier:
// one looked for at that moment is the one after it.
TEST(Blink, SaysWhenThePhaseTurnsNext) {
  const Blink blink(kStart);
  const Instant cursorTurn = blink.nextTurnAfter(frame(3), true);
  EXPECT_EQ(blink.phaseAt(cursorTurn), (BlinkPhase{true, false}));
  EXPECT_EQ(blink.phaseAt(cursorTurn - Instant(1)), (BlinkPhase{true, true}));
  EXPECT_EQ(blink.nextTurnAfter(cursorTurn, true), blink.nextTurnAfter(frame(15.5), true));
  EXPECT_EQ(blink.nextTurnAfter(frame(3), false), blink.nextTurnAfter(frame(8), true));
  const Instant cellTurn = blink.nextTurnAfter(frame(60 * 600 + 1), false);
  EXPECT_EQ(blink.phaseAt(cellTurn), (BlinkPhase{false, true}));
  EXPECT_EQ(blink.phaseAt(cellTurn - Instant(1)), (BlinkPhase{true, false}));
}

// A host's slower cursor (here 32 frames shown, 32 hidden) turns on its own count; while cells
// blink too, the next turn is the earlier of the cursor's and the cells', whichever blinks.
TEST(Blink, ASlowerCursorTurnsOnItsOwnBesideTheCells) {
  const Blink blink(kStart, 32);
  EXPECT_EQ(blink.phaseAt(frame(31.9)), (BlinkPhase{false, true}));
  EXPECT_EQ(blink.phaseAt(frame(32)), (BlinkPhase{true, false}));
  EXPECT_EQ(blink.phaseAt(frame(64)), (BlinkPhase{true, true}));
  struct Case {
    double after;
    bool cursorShows;
    bool cellsBlink;
    double nextTurn;
  };
  const Case cases[] = {
      {3, true, false, 32}, {3, false, true, 16},  {3, true, true, 16},
      {16, true, true, 32}, {33, true, false, 64}, {40, true, true, 48},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "after frame " << c.after << ", cursor " << c.cursorShows
                                    << ", cells " << c.cellsBlink);
    EXPECT_EQ(nextBlinkTurn(blink, frame(c.after), c.cursorShows, c.cellsBlink), frame(c.nextTurn));
  }
  EXPECT_EQ(nextBlinkTurn(blink, frame(3), false, false), std::nullopt);
}

}  // namespace
}  // namespace korv::pc
