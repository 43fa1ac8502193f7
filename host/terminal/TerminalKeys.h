#pragma once

#include <optional>

#include "console/KeySource.h"
#include "host/terminal/FrameGathering.h"
#include "host/terminal/SignalResponse.h"
#include "host/terminal/Signals.h"
#include "host/terminal/Terminal.h"
#include "host/terminal/TimedKeyDecoder.h"

namespace korv::terminal {

// The terminal's input, read into the keyboard's type-ahead queue, and the waits of the game's
// thread on the monotonic clock. Every wait and every take also acts on what signals asked for:
// a stop or the end of the terminal's input ends the program (ProgramEnd), a suspension gives the
// terminal back until the program is continued, a resize lays the screen out again. While the
// terminal is too small to show the grid no key is taken: the game stands still at its next wait
// for a key until the terminal is large enough.
class TerminalKeys : public KeySource, private SignalResponder {
 public:
  TerminalKeys(Terminal& terminal, Signals& signals, FrameGathering& frames);

  void typeInto(TypeAhead* queue) override { queue_ = queue; }
  bool lookForKeys() override;
  void waitForKey(std::optional<Instant> deadline) override;
  void sleepUntil(Instant deadline) override;
  void discardKeys() override;
  Instant now() override;

  // Before the terminal is given back: waits a little for the terminal's answers to the
  // start-up questions still to come, so that they do not spill into the shell and the cursor
  // style they tell is put back, however the program ends.
  void awaitAnswers();

 private:
  // Waits until input, a signal or `until` (forever when not given), then reads and decodes what
  // came. Throws ProgramEnd when the program must end.
  void pump(std::optional<Instant> until);
  void waitWhileTooSmall();
  void readInput();
  void actOnSignals();
  // Pushes the keys among the events, and acts on the terminal's answers among them.
  void take(const std::vector<InputEvent>& events);
  bool keyWaits() const { return queue_ != nullptr && queue_->waiting(); }

  // What signals ask for.
  void endProgram() override;
  SignalRequests suspend() override;
  void takeTerminalAgain() override;
  void layOutAgain() override;

  Terminal& terminal_;
  Signals& signals_;
  FrameGathering& frames_;
  TimedKeyDecoder decoder_;
  TypeAhead* queue_ = nullptr;
  bool inputEnded_ = false;           // end of input or hang-up: every wait ends the program
  bool answersAwaited_ = true;        // the terminal has not yet answered the start-up questions
  std::size_t bytesTypedBefore_ = 0;  // input still to read that was typed before raw mode
};

}  // namespace korv::terminal
