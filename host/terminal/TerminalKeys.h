#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <vector>

#include "console/KeySource.h"
#include "host/terminal/FrameGathering.h"
#include "host/terminal/KeyDecoder.h"
#include "host/terminal/Signals.h"
#include "host/terminal/Terminal.h"

namespace korv::terminal {

// The keyboard's type-ahead queue, filled from the terminal's input, and the waits of the game's
// thread on the monotonic clock. Every wait and every take also acts on what signals asked for:
// a stop or the end of the terminal's input ends the program (ProgramEnd), a suspension gives the
// terminal back until the program is continued, a resize lays the screen out again. While the
// terminal is too small to show the grid no key is taken: the game stands still at its next look
// at the keys until the terminal is large enough.
class TerminalKeys : public KeySource {
 public:
  // How long the rest of a sequence may take to follow an Esc.
  static constexpr Instant kEscapeTimeout = std::chrono::milliseconds(60);
  // Keys beyond this many waiting are lost.
  static constexpr std::size_t kTypeAheadLimit = 4096;

  TerminalKeys(Terminal& terminal, Signals& signals, FrameGathering& frames);

  std::optional<KeyPress> takeKey() override;
  void waitForKey(std::optional<Instant> deadline) override;
  void sleepUntil(Instant deadline) override;
  void discardKeys() override;
  Instant now() override;

  // Before the terminal is given back: waits a little for the terminal's answers to the
  // start-up questions, so that they do not spill into the shell.
  void awaitAnswers();

 private:
  // Waits until input, a signal or `until` (forever when not given), then reads and decodes what
  // came. Throws ProgramEnd when the program must end.
  void pump(std::optional<Instant> until);
  void waitWhileTooSmall();
  void readInput();
  void actOnSignals();
  void endProgram();
  void take(const std::vector<InputEvent>& events);

  Terminal& terminal_;
  Signals& signals_;
  FrameGathering& frames_;
  KeyDecoder decoder_;
  std::deque<KeyPress> queue_;
  Instant escapeDeadline_{};          // when a started sequence counts as complete
  bool inputEnded_ = false;           // end of input or hang-up: every wait ends the program
  bool answersAwaited_ = true;        // the terminal has not yet answered the start-up questions
  std::size_t bytesTypedBefore_ = 0;  // input still to read that was typed before raw mode
};

}  // namespace korv::terminal
