#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/DisplayHost.h"
#include "console/KeySource.h"
#include "console/Text.h"
#include "host/pc/WaitingLoop.h"
#include "host/terminal/FrameGathering.h"
#include "host/terminal/Renderer.h"
#include "host/terminal/SignalActions.h"
#include "host/terminal/Signals.h"
#include "host/terminal/StartUpAnswers.h"
#include "host/terminal/Terminal.h"
#include "host/terminal/TerminalInput.h"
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
  // The host that took over the terminal, or why the game cannot play there (no terminal on
  // standard input and output, or one it cannot draw on), in one line; nothing is then touched.
  struct Opening {
    std::unique_ptr<TerminalHost> host;
    std::string whyNot;
  };
  static Opening open(int startWidth);
  ~TerminalHost();
  TerminalHost(const TerminalHost&) = delete;
  TerminalHost& operator=(const TerminalHost&) = delete;

  DisplayHost& display() { return frames_; }
  KeySource& keys() { return keys_; }
  // Gives the terminal back; when a stop signal ended the program, ends the process by it.
  void restore();
  // After restore(): lines of code-page-437 text on the normal screen, where they stay in the
  // terminal's scrollback, in the glyphs of the locale's character set.
  void printAfterEnd(const std::vector<Text>& lines);
  // The terminal's width now, for what is printed after the end.
  int columns() const { return terminal_.size().cols; }

 private:
  TerminalHost(int startWidth, const Capabilities& caps);

  Terminal terminal_;
  Signals signals_;
  Renderer renderer_;
  // The one waiting loop of the game's thread, on the terminal's input, and its chores in the
  // order they are served: the signals' requests, the end of a key's sequence or of the input,
  // the start-up answers, the gathered frames.
  TerminalInput input_;
  pc::WaitingLoop loop_;
  FrameGathering frames_;
  SignalActions signalActions_;
  StartUpAnswers answers_;
  TerminalKeys keys_;
  Charset charset_;
  bool restored_ = false;
};

}  // namespace korv::terminal
