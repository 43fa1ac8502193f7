#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "console/TypeAhead.h"
#include "host/pc/WaitingLoop.h"
#include "host/terminal/Signals.h"
#include "host/terminal/Terminal.h"
#include "host/terminal/TimedKeyDecoder.h"

namespace korv::terminal {

// The terminal's input and the signals' wake-up pipe, waited on together, one ppoll a wait: the
// bytes read are decoded into key presses, pushed into the keyboard's queue, and the terminal's
// answers to the start-up questions, kept for their chore; the pipe is read only when ppoll finds
// it readable, and what the signals asked for is left to their chore. As a chore of its own it
// ends a sequence whose time is up and ends the program once the input has ended.
class TerminalInput : public pc::InputWait, public pc::Chore {
 public:
  // A look at the input within this long after a wait learns nothing that the wait did not: the
  // next wait sees what comes meanwhile.
  static constexpr Instant kFreshFor = std::chrono::milliseconds(1);

  TerminalInput(Terminal& terminal, Signals& signals) : terminal_(terminal), signals_(signals) {}

  void typeInto(TypeAhead* queue) { queue_ = queue; }
  bool keyWaits() const { return queue_ != nullptr && queue_->waiting(); }

  Instant now() override;
  void waitForInput(std::optional<Instant> wake) override;
  // Reads what came without waiting, unless a wait has only just looked (`always`: even then).
  void look(bool always = false);
  // Waits for input alone until the deadline, whatever the signals ask (the program is ending),
  // and reads what came; false when the input cannot be waited on.
  bool readUntil(Instant deadline);

  std::optional<Instant> nextDue() const override;
  void serve(Instant now) override;

  // The signals' wake-up pipe was readable: the requests wait to be taken.
  bool signalsWaiting() const { return signalsWaiting_; }
  void signalsTaken() { signalsWaiting_ = false; }
  // The terminal's answers read so far, taken out.
  bool answersWaiting() const { return !answers_.empty(); }
  std::vector<InputEvent> takeAnswers();
  bool ended() const { return inputEnded_; }

 private:
  void readInput();
  void take(const std::vector<InputEvent>& events);

  Terminal& terminal_;
  Signals& signals_;
  TimedKeyDecoder decoder_;
  TypeAhead* queue_ = nullptr;
  std::vector<InputEvent> answers_;
  Instant lastLook_{};                // when a wait last looked at the input
  bool signalsWaiting_ = false;       // the wake-up pipe was readable
  bool inputEnded_ = false;           // end of input or hang-up: every wait ends the program
  std::size_t bytesTypedBefore_ = 0;  // input still to read that was typed before raw mode
};

}  // namespace korv::terminal
