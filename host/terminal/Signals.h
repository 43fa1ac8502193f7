#pragma once

namespace korv::terminal {

// What signals asked for since the last look.
struct SignalRequests {
  bool stop = false;     // TERM, HUP, INT or QUIT: end the program
  bool suspend = false;  // TSTP: give the terminal back and stop
  bool resume = false;   // CONT: take the terminal again and repaint
  bool resize = false;   // WINCH
};

// The program's signal handlers. Handlers only note the signal and wake the input wait through a
// pipe; the game's thread acts on them: a stop signal ends the program by its one way out, and
// the process then by that same signal. Fatal signals restore the terminal and die of the signal.
class Signals {
 public:
  // False when the wake-up pipe cannot be made.
  bool install();
  // A descriptor that is readable while requests wait.
  int wakeDescriptor() const;
  // Takes the requests noted so far.
  SignalRequests take();
  // Stops the process by TSTP as the shell expects, returning when it is continued.
  void stopProcess();
  // Once the terminal is given back: hands every signal but the crashes back to its default
  // action, and when a stop signal ended the program, ends the process by that same signal, so
  // that the shell sees it (status 128 + its number). Returns otherwise.
  void endByStopSignal();
};

}  // namespace korv::terminal
