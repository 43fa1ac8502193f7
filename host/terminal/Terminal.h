#pragma once

#include <string_view>

#include "host/terminal/Layout.h"

namespace korv::terminal {

// The controlling terminal on standard input and output: raw mode, the alternate screen, the
// cursor, the keyboard protocol, and their restoration. Only one exists; its restore also runs
// from crash handlers, with async-signal-safe calls only.
class Terminal {
 public:
  static constexpr int kInput = 0;
  static constexpr int kOutput = 1;

  // Whether standard input and output are both terminals.
  static bool available();

  // Saves the terminal's settings; nothing is changed yet. False if they cannot be read.
  bool open();
  // Raw mode (no echo, no line editing, no signals from keys), the alternate screen, the cursor
  // hidden; again after a suspension.
  void enter();
  // Everything as it was at open(): settings, main screen, cursor shown in the player's own
  // style, colours reset, keyboard protocol popped, unread input discarded. Harmless when
  // repeated.
  void leave();
  bool entered() const { return entered_; }

  // Writes all of bytes (the terminal being gone is not an error: the bytes are lost).
  void write(std::string_view bytes);
  TerminalSize size() const;

  // Asks for the kitty keyboard protocol (keys told apart); popped at every leave.
  void pushKeyboardProtocol();
  bool keyboardProtocolOn() const;

  // The terminal's answers that tell which cursor style to put back at every leave.
  void cursorStyleReported(int style);
  void terminalTypeReported(int type);

  // Library diagnostics go nowhere while the game runs, suspensions included.
  void silenceStandardError();
  void restoreStandardError();

  // leave() for a handler of a fatal signal: async-signal-safe, nothing allocated.
  static void leaveFromSignal();

 private:
  bool entered_ = false;
};

}  // namespace korv::terminal
