#pragma once

#include "host/terminal/Signals.h"

namespace korv::terminal {

// What the program does at a signal's request: the signals' chore does it with the terminal host's
// parts, a test keeps a record of it.
class SignalResponder {
 public:
  virtual ~SignalResponder() = default;
  // Ends the program through its one way out; does not return.
  virtual void endProgram() = 0;
  // Gives the terminal back as it was, then stops the process until it is continued; returns
  // what signals asked for meanwhile.
  virtual SignalRequests suspend() = 0;
  // Takes the terminal again and repaints the whole picture.
  virtual void takeTerminalAgain() = 0;
  // Lays the screen out for the terminal's size and shows the picture again.
  virtual void layOutAgain() = 0;
};

// Acts on what signals asked for, in this order: a stop ends the program before anything else; a
// suspension gives the terminal back, and once continued, unless a stop came meanwhile, goes on as
// a resume; a resume takes the terminal again and, like a resize, lays the screen out again.
void respondTo(SignalRequests requests, SignalResponder& responder);

}  // namespace korv::terminal
