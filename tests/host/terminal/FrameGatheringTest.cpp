// The terminal host's gathering of frames, against the test's clock: aiming steps faster than
// 1/120 s reach the terminal at most 120 times a second, each write showing the picture of its
// moment, and a key taken finds the terminal showing the ball's row; steps slower than that,
// and presents without the aim's timed waits (the roll), are written one by one.
#include "host/terminal/FrameGathering.h"

#include <gtest/gtest.h>

#include "console/TextScreen.h"
#include "host/pc/WaitingLoop.h"
#include "tests/fakes/ManualTime.h"
#include "tests/host/terminal/EmulatedTerminal.h"

namespace korv::terminal {
namespace {

using namespace std::chrono_literals;

constexpr TerminalSize kSize{25, 80};
constexpr int kLaneTop = 16;
constexpr int kLaneBottom = 24;

// Waits that move the test's clock.
class ManualWait : public pc::InputWait {
 public:
  explicit ManualWait(testing::ManualTime& clock) : clock_(clock) {}
  Instant now() override { return clock_.now(); }
  void waitForInput(std::optional<Instant> wake) override {
    if (wake) clock_.advanceTo(std::max(*wake, clock_.now()));
  }

 private:
  testing::ManualTime& clock_;
};

class FrameGatheringTest : public ::testing::Test {
 protected:
  FrameGatheringTest() { loop.add(frames); }
  // One step of the aim: the blank over the ball, the ball on its next row, the aiming delay.
  void aimStep(Instant delay) {
    screen.placeCursor(row, 1);
    screen.printText(" ", false);
    if (row == kLaneTop || row == kLaneBottom) step = -step;
    row += step;
    screen.placeCursor(row, 1);
    screen.printText("O", false);
    waitForKeyUntil(clock.now() + delay);
  }
  void roll() {
    for (int col = 2; col <= 34; ++col) {
      screen.placeCursor(row, col - 1);
      screen.printText(" O", false);
    }
  }
  // The host's timed wait: it wakes when the gathered frame is due.
  void waitForKeyUntil(Instant deadline) {
    loop.waitUntil(deadline, nullptr);
    loop.aimStepEnded();
  }
  // A key waits, or the game waits otherwise: the aim ends.
  void aimEnds() {
    loop.aimEnded();
    loop.serveDue(clock.now());
  }
  void expectTerminalShowsPicture() {
    ASSERT_EQ(terminal.differenceFrom(screen.picture()), "") << "after write " << writes;
  }

  testing::ManualTime clock;
  ManualWait wait{clock};
  pc::WaitingLoop loop{wait};
  EmulatedTerminal terminal{kSize, Charset::Utf8};
  int writes = 0;
  Renderer renderer{[this](std::string_view bytes) {
                      ++writes;
                      terminal.take(bytes);
                    },
                    kSize, Capabilities{.colours = ColourDepth::TrueColour}, 40};
  FrameGathering frames{renderer, loop};
  TextScreen screen{frames, DisplayStart{40, 1, 1}};
  int row = kLaneBottom;
  int step = 1;
};

TEST_F(FrameGatheringTest, AimAtOneMillisecondAStepWritesAtMost120FramesASecond) {
  screen.setColour(0, 2);
  for (int r = kLaneTop; r <= kLaneBottom; ++r) {
    screen.placeCursor(r, 1);
    screen.printSpaces(39);
  }
  const int before = writes;
  for (int i = 0; i < 1000; ++i) {
    const int written = writes;
    aimStep(1ms);
    if (writes != written) expectTerminalShowsPicture();
  }
  EXPECT_LE(writes - before, 121);
  EXPECT_GE(writes - before, 100) << "the picture is never older than one interval";
  aimEnds();  // a key is taken
  expectTerminalShowsPicture();
  // The roll that follows at once: one present a column, its tones the only wait.
  const int beforeRoll = writes;
  roll();
  EXPECT_EQ(writes - beforeRoll, 33);
  expectTerminalShowsPicture();
}

TEST_F(FrameGatheringTest, SlowerStepsAndUntimedPresentsAreWrittenOneByOne) {
  int before = writes;
  for (int i = 0; i < 20; ++i) aimStep(10ms);
  EXPECT_EQ(writes - before, 40);
  before = writes;
  roll();
  EXPECT_EQ(writes - before, 33);
  expectTerminalShowsPicture();
}

// At the end the terminal is given back as the player had it: nothing of the display the console
// restores is drawn (a 40-column terminal would be asked for the 80 columns the display started
// with), nor what the aim held, nor the picture again after a resize.
TEST_F(FrameGatheringTest, NothingIsDrawnAfterTheEnd) {
  for (int i = 0; i < 3; ++i) aimStep(1ms);
  ASSERT_TRUE(frames.nextDue()) << "a frame is held";
  const int before = writes;
  screen.restoreAtEnd();
  aimEnds();
  frames.resize({25, 40});
  frames.presentAgain();
  EXPECT_EQ(writes, before);
}

}  // namespace
}  // namespace korv::terminal
