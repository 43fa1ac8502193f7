#include "host/terminal/TerminalKeys.h"

namespace korv::terminal {

bool TerminalKeys::lookForKeys() {
  input_.look();
  loop_.serveDue(now());
  // While the terminal is too small no key is taken, but a look at the keys does not wait: a ball
  // already rolling finishes its roll, and the game stands still at its next wait for a key.
  if (renderer_.tooSmall()) return false;
  // The player pressed the key at the picture the terminal shows: it shows the latest.
  if (input_.keyWaits()) {
    loop_.aimEnded();
    loop_.serveDue(now());
  }
  return true;
}

// A terminal that turns too small during the wait holds it until it is large enough again, even
// past the deadline: the aiming ball stands where it is.
void TerminalKeys::waitForKey(std::optional<Instant> deadline) {
  if (!deadline) loop_.aimEnded();
  for (;;) {
    waitWhileTooSmall();
    loop_.waitUntil(deadline, [this] { return input_.keyWaits() || renderer_.tooSmall(); });
    if (!renderer_.tooSmall()) break;
  }
  if (deadline) loop_.aimStepEnded();
}

void TerminalKeys::sleepUntil(Instant deadline) {
  loop_.aimEnded();
  loop_.waitUntil(deadline, nullptr);
}

void TerminalKeys::discardKeys() {
  loop_.aimEnded();
  input_.look(true);
  loop_.serveDue(now());
}

void TerminalKeys::waitWhileTooSmall() {
  if (!renderer_.tooSmall()) return;
  loop_.aimEnded();
  loop_.waitUntil(std::nullopt, [this] { return !renderer_.tooSmall(); });
}

}  // namespace korv::terminal
