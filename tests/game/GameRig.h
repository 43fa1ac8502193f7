#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "console/Console.h"
#include "game/state/GameState.h"
#include "tests/fakes/ManualTime.h"
#include "tests/fakes/ManualToneClock.h"
#include "tests/fakes/RecordingDisplay.h"
#include "tests/fakes/ScriptedKeys.h"

namespace korv::testing {

// Scripted keys that also note what the lane shows at every pause of the game (the tenth frame's
// messages), so tests can read a message that is gone once the pause is over, and that tell a
// test of every poll.
class PauseNotingKeys : public ScriptedKeys {
 public:
  PauseNotingKeys(ManualTime& time, const TextScreen& screen)
      : ScriptedKeys(time), screen_(screen) {}
  void sleepUntil(Instant deadline) override;
  bool lookForKeys() override {
    if (onPoll) onPoll();
    return ScriptedKeys::lookForKeys();
  }

  struct Pause {
    std::string row20;
    Instant length;
  };
  std::vector<Pause> pauses;
  // Called as each pause begins, with the message still on the lane.
  std::function<void()> onPause;
  // Called at every poll, before the script is looked at.
  std::function<void()> onPoll;

 private:
  const TextScreen& screen_;
};

// A speaker that tells the test of every tone it is switched to.
class ListeningSpeaker : public Speaker {
 public:
  void sound(std::uint16_t divisor, Instant) override {
    if (onSound) onSound(divisor);
  }
  void off(Instant) override {}
  std::function<void(std::uint16_t)> onSound;
};

// The whole console on fake hosts, attached to the game, with a fresh GameState.
class GameRig {
 public:
  GameRig();
  ~GameRig();

  // A display already in the 40-column mode, so that the program's end leaves what it showed.
  static constexpr DisplayStart kStart{40, 1, 1};

  ManualTime time;
  RecordingDisplay display{kStart};
  TextScreen screen{display, kStart};
  PauseNotingKeys keys{time, screen};
  Keyboard keyboard{screen, keys};
  ManualToneClock toneClock{time};
  ListeningSpeaker speaker;
  ToneGenerator tones{toneClock, speaker};
  Delay delay{keyboard, keys};
  Console console{screen, keyboard, tones, delay};

  // The next key releases the ball when the aiming ball shows on `row`.
  void releaseAtRow(int row);
  // The answer to "PLAY AGAIN? Y OR N", typed once the question shows (a key typed during the
  // roll would be taken by the roll).
  void answerPlayAgain(KeyPress key);
  void answerPlayAgain(char key) {
    answerPlayAgain(ScriptedKeys::character(static_cast<std::uint8_t>(key)));
  }
  // Types each character of a line, then Enter.
  void typeLine(const std::string& line);
  // The set-up answers: speed, bowler count, names.
  void answerSetup(float speed, const std::vector<std::string>& names);
  // A lane ready for the first ball of frame 1: the screen set up, the sheet drawn and the lane
  // cleared for bowler 0, as the game has them.
  void startLane(const std::vector<std::string>& names, float speed = 1);

  // A cell of the screen, and its character, at a place of the sheet's geometry.
  const Cell& cellAt(CursorPos at) const { return screen.cell(at.row, at.col); }
  int charAt(CursorPos at) const { return screen.charAt(at.row, at.col); }
  // The characters of a row, columns first to last.
  std::string rowText(int row, int first = 1, int last = 40) const;
  // Row of the ball in column 1, or 0 when it does not show there.
  int aimingBallRow() const;
  // Runs the whole program to its end; returns its exit status.
  int runProgram();

  // Whole fine ticks (2048/1193180 s each) in a span of the test's time.
  static long fineTicksIn(Instant span) {
    return std::lround(static_cast<double>(span.count()) * 1193180.0 / 2048e9);
  }
};

}  // namespace korv::testing
