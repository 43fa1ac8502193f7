/*
 * Runs a host's waits: a pass serves the due chores, tests whether to end, then blocks on the
 * input until the deadline or the next chore, whichever is earlier. The chores are asked for their
 * next time only after serving, which may have changed it.
 */
#include "host/pc/WaitingLoop.h"

#include <algorithm>

namespace korv::pc {

std::optional<Instant> earliest(std::optional<Instant> a, std::optional<Instant> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

void WaitingLoop::waitUntil(std::optional<Instant> deadline, const std::function<bool()>& done) {
  for (;;) {
    const Instant now = input_.now();
    serveDue(now);
    if (done && done()) return;
    // The time read before serving decides: a deadline that passes while chores run ends the wait
    // one pass later, after a wait that does not block.
    if (deadline && now >= *deadline) return;
    // A moment already past (a chore due at once) is no earlier than now for the wait.
    std::optional<Instant> wake = earliest(deadline, nextChore());
    if (wake && *wake < now) wake = now;
    input_.waitForInput(wake);
  }
}

void WaitingLoop::serveDue(Instant now) {
  for (Chore* chore : chores_) {
    const std::optional<Instant> due = chore->nextDue();
    if (due && *due <= now) chore->serve(now);
  }
}

std::optional<Instant> WaitingLoop::nextChore() const {
  std::optional<Instant> next;
  for (const Chore* chore : chores_) next = earliest(next, chore->nextDue());
  return next;
}

}  // namespace korv::pc
