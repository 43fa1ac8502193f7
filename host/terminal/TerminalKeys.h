#pragma once

#include <optional>

#include "console/KeySource.h"
#include "host/pc/WaitingLoop.h"
#include "host/terminal/Renderer.h"
#include "host/terminal/TerminalInput.h"

namespace korv::terminal {

// The game's looks at the keys and its waits, on the terminal's waiting loop: the keys come from
// the terminal's input into the keyboard's queue, and every look and wait serves the loop's chores
// (the signals' requests among them). It tells the loop where the aim's steps begin and end.
// While the terminal is too small to show the grid no key is taken: the game stands still at its
// next wait for a key until the terminal is large enough.
class TerminalKeys : public KeySource {
 public:
  TerminalKeys(pc::WaitingLoop& loop, TerminalInput& input, const Renderer& renderer)
      : loop_(loop), input_(input), renderer_(renderer) {}

  void typeInto(TypeAhead* queue) override { input_.typeInto(queue); }
  bool lookForKeys() override;
  void waitForKey(std::optional<Instant> deadline) override;
  void sleepUntil(Instant deadline) override;
  void discardKeys() override;
  Instant now() override { return loop_.now(); }

 private:
  void waitWhileTooSmall();

  pc::WaitingLoop& loop_;
  TerminalInput& input_;
  const Renderer& renderer_;
};

}  // namespace korv::terminal
