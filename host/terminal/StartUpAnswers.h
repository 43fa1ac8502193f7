#pragma once

#include <optional>

#include "host/pc/WaitingLoop.h"
#include "host/terminal/FrameGathering.h"
#include "host/terminal/Terminal.h"
#include "host/terminal/TerminalInput.h"

namespace korv::terminal {

// The terminal's answers to the start-up questions, acted on as a chore once they are read: the
// kitty keyboard protocol, the cursor style and the terminal's type go to the terminal, a
// terminal that draws double-width lines gets the grid on them.
class StartUpAnswers : public pc::Chore {
 public:
  StartUpAnswers(TerminalInput& input, Terminal& terminal, FrameGathering& frames)
      : input_(input), terminal_(terminal), frames_(frames) {}

  std::optional<Instant> nextDue() const override;
  void serve(Instant now) override;

  // Before the terminal is given back: waits a little for the answers still to come, so that they
  // do not spill into the shell and the cursor style they tell is put back, however the program
  // ends.
  void awaitAnswers();

 private:
  TerminalInput& input_;
  Terminal& terminal_;
  FrameGathering& frames_;
  bool awaited_ = true;  // the terminal has not yet answered the last question
};

}  // namespace korv::terminal
