#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "console/Clock.h"

namespace korv::pc {

// Something a host does at moments of its own while the game waits: drawing what changed, a
// blink's turn, the terminal's answers, the page's tone ticks.
class Chore {
 public:
  virtual ~Chore() = default;
  // When the chore next wants to run; none while it has nothing to do. A chore due at once says
  // Instant::min(), never a time it reads itself, which falls after the moment the loop serves by.
  virtual std::optional<Instant> nextDue() const = 0;
  virtual void serve(Instant now) = 0;
};

// What a host's waits block on: its input (the terminal's bytes and signals, the browser's turn).
class InputWait {
 public:
  virtual ~InputWait() = default;
  virtual Instant now() = 0;
  // Blocks until input comes or `wake` has passed (for ever without one, not at all when it has
  // passed already), and takes in what came.
  virtual void waitForInput(std::optional<Instant> wake) = 0;
};

// The one way a host waits: until a deadline, an input or the next chore's due time, whichever
// comes first, serving the chores that are due before every wait. Nothing spins: each pass is
// one wait on the host's input. The chores run in the order they were added.
class WaitingLoop {
 public:
  explicit WaitingLoop(InputWait& input) : input_(input) {}

  void add(Chore& chore) { chores_.push_back(&chore); }

  // Waits until `done()` holds (tested after every wait and first of all) or the deadline has
  // passed; without `done`, until the deadline; with neither, for ever.
  void waitUntil(std::optional<Instant> deadline, const std::function<bool()>& done);
  void serveDue(Instant now);
  // The earliest moment a chore is due, if any is.
  std::optional<Instant> nextChore() const;
  Instant now() { return input_.now(); }

  // The game's aim, as the key source tells it: a run of timed waits for keys, one a step, between
  // which chores may gather their work; a key that waits, or any other wait, ends it.
  void aimStepEnded() {
    aiming_ = true;
    ++aimSteps_;
  }
  void aimEnded() { aiming_ = false; }
  bool aiming() const { return aiming_; }
  // Counts the aim's steps, so that a chore can tell whether one ended since it last worked.
  long aimSteps() const { return aimSteps_; }

 private:
  InputWait& input_;
  std::vector<Chore*> chores_;
  bool aiming_ = false;
  long aimSteps_ = 0;
};

// The earlier of two moments, where none is later than any.
std::optional<Instant> earliest(std::optional<Instant> a, std::optional<Instant> b);

}  // namespace korv::pc
