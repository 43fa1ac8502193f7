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
// pipe; the game's thread acts on them. Fatal signals restore the terminal and die of the signal.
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
};

}  // namespace korv::terminal
