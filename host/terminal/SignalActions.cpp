/*
 * Serves noted signals as a chore: serve takes the requests and passes itself to respondTo, which
 * calls back the private steps below.
 */
#include "host/terminal/SignalActions.h"

#include "console/ConsoleError.h"

namespace korv::terminal {

std::optional<Instant> SignalActions::nextDue() const {
  if (!input_.signalsWaiting()) return std::nullopt;
  // The earliest instant makes the chore due at once.
  return Instant::min();
}

void SignalActions::serve(Instant) {
  input_.signalsTaken();
  respondTo(signals_.take(), *this);
}

void SignalActions::endProgram() {
  throw ProgramEnd{0};
}

SignalRequests SignalActions::suspend() {
  terminal_.leave();
  signals_.stopProcess();
  // Lets respondTo see a stop that came during the suspension.
  return signals_.take();
}

void SignalActions::takeTerminalAgain() {
  terminal_.enter();
  frames_.repaintAll();
}

void SignalActions::layOutAgain() {
  frames_.resize(terminal_.size());
  frames_.presentAgain();
}

}  // namespace korv::terminal
