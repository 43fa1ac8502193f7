#include <gtest/gtest.h>

#include <chrono>

#include "console/Console.h"
#include "console/ConsoleError.h"
#include "console/Delay.h"
#include "console/ToneGenerator.h"
#include "tests/console/keyboard/KeyboardFixture.h"
#include "tests/fakes/ManualToneClock.h"

namespace korv::testing {
namespace {

class BreakStop : public KeyboardFixture {
 protected:
  ManualToneClock clock{time};
  RecordingSpeaker speaker{clock};
  ToneGenerator tones{clock, speaker};
  Delay delay{keyboard, keys};
  Console console{screen, keyboard, tones, delay};

  // Runs a name question on the console as the game does, from row 10.
  int askName() {
    return runOnConsole(console, [this] {
      screen.placeCursor(10, 1);
      keyboard.inputLine("NAME");
      ADD_FAILURE() << "the line input returned";
    });
  }
};

// Ctrl+C and Ctrl+Break during line input: "*Break*" after the typed text (wherever the cursor
// stood), "Hit any key to return to system" below, keys typed meanwhile thrown away, one key
// awaited after a pause, the next row, and the end with status 0 and the display restored.
TEST_F(BreakStop, EndsTheProgramAfterTheLastKey) {
  const KeyPress breakKeys[] = {ScriptedKeys::character(chr::kCtrlC), ctrlBreak()};
  for (const KeyPress& breakKey : breakKeys) {
    SCOPED_TRACE(breakKey.code);
    screen.clearScreen();
    const Instant start = time.now();
    keys.typeText("ABC").typeExtended(scan::kHome).type(breakKey).typeText("lost");
    // Typed during the pause, so thrown away too.
    keys.typeAt(start + std::chrono::milliseconds(100), ScriptedKeys::character('x'));
    keys.typeAt(start + std::chrono::seconds(5), ScriptedKeys::character('k'));
    EXPECT_EQ(askName(), 0);
    EXPECT_EQ(rowText(10), "NAME? ABC*Break*");
    EXPECT_EQ(rowText(11), "Hit any key to return to system");
    EXPECT_EQ(rowText(12), "");
    EXPECT_EQ(screen.cursor(), (CursorPos{12, 1}));
    EXPECT_EQ(keys.keysLeft(), 0u);
    EXPECT_EQ(time.now(), start + std::chrono::seconds(5));
    EXPECT_TRUE(display.cursor().visible);
    EXPECT_TRUE(display.mirrors(screen));
  }
}

// A key pressed during the pause does not answer: only a key after it does.
TEST_F(BreakStop, OnlyAKeyAfterThePauseAnswers) {
  keys.type(chr::kCtrlC);
  keys.typeAt(std::chrono::milliseconds(10), ScriptedKeys::character('x'));
  EXPECT_THROW(keyboard.inputLine(""), ScriptEnded);
}

// Outside line input the break keys are no stop: Ctrl+C is code 3 and Ctrl+Break is dropped.
TEST_F(BreakStop, PollKeyIsNoStop) {
  keys.type(ctrlBreak()).type(chr::kCtrlC);
  EXPECT_EQ(keyboard.pollKey(), "\x03");
  EXPECT_EQ(rowText(1), "");
}

// endProgram leaves by the one way out, with status 0, nothing printed and no key awaited.
TEST_F(BreakStop, EndProgramEndsAtOnce) {
  keyboard.forceCapsLock();
  screen.printText("bye", false);
  EXPECT_EQ(runOnConsole(console, [this] { keyboard.endProgram(); }), 0);
  EXPECT_EQ(rowText(1), "bye");
  EXPECT_EQ(keys.polls(), 0);
  EXPECT_TRUE(keyboard.locks().capsLock);
  EXPECT_TRUE(display.mirrors(screen));
}

}  // namespace
}  // namespace korv::testing
