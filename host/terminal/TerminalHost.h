#pragma once

#include <memory>
#include <optional>
#include <string>

#include "console/DisplayHost.h"
#include "console/KeySource.h"
#include "host/terminal/Renderer.h"
#include "host/terminal/Signals.h"
#include "host/terminal/Terminal.h"
#include "host/terminal/TerminalKeys.h"

namespace korv::terminal {

// The game's display and keyboard in the terminal it was started from. While it is open the
// terminal is in raw mode on its alternate screen and nothing else writes to it; restore() (also
// run at destruction, and in short form by the crash handlers and std::terminate) gives the
// terminal back exactly as it was. A program ended by TERM, HUP, INT or QUIT then ends by that
// signal, as terminal programs do; every other end keeps its own exit status.
class TerminalHost {
 public:
  // Why the program cannot run here (no terminal on standard input and output), or nothing.
  static std::optional<std::string> whyNoTerminal();
  // Takes over the terminal. Without a terminal on standard input and output nothing is touched:
  // the result is empty and `whyNot` says why.
  static std::unique_ptr<TerminalHost> open(int startWidth, std::string& whyNot);
  ~TerminalHost();
  TerminalHost(const TerminalHost&) = delete;
  TerminalHost& operator=(const TerminalHost&) = delete;

  DisplayHost& display() { return renderer_; }
  KeySource& keys() { return keys_; }
  // Gives the terminal back; when a stop signal ended the program, ends the process by it.
  void restore();

 private:
  explicit TerminalHost(int startWidth);

  Terminal terminal_;
  Signals signals_;
  Renderer renderer_;
  TerminalKeys keys_;
  bool restored_ = false;
};

}  // namespace korv::terminal
