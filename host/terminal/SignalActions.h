#pragma once

#include <optional>

#include "host/pc/WaitingLoop.h"
#include "host/terminal/FrameGathering.h"
#include "host/terminal/SignalResponse.h"
#include "host/terminal/Signals.h"
#include "host/terminal/Terminal.h"
#include "host/terminal/TerminalInput.h"

namespace korv::terminal {

// What the signals asked for, done as a chore once their wake-up pipe was found readable: a stop
// or the end of the terminal's input ends the program (ProgramEnd), a suspension gives the
// terminal back until the program is continued, a resize lays the screen out again.
class SignalActions : public pc::Chore, private SignalResponder {
 public:
  SignalActions(TerminalInput& input, Terminal& terminal, Signals& signals, FrameGathering& frames)
      : input_(input), terminal_(terminal), signals_(signals), frames_(frames) {}

  std::optional<Instant> nextDue() const override;
  void serve(Instant now) override;

 private:
  void endProgram() override;
  SignalRequests suspend() override;
  void takeTerminalAgain() override;
  void layOutAgain() override;

  TerminalInput& input_;
  Terminal& terminal_;
  Signals& signals_;
  FrameGathering& frames_;
};

}  // namespace korv::terminal
