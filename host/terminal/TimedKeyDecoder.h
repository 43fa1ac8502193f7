#pragma once

#include <chrono>
#include <optional>
#include <string_view>
#include <vector>

#include "console/Clock.h"
#include "console/TypeAhead.h"
#include "host/terminal/KeyDecoder.h"

namespace korv::terminal {

// The terminal's bytes as they are read, decoded into key presses and answers, with an Esc held
// back until the rest of its sequence comes or its time is up. The times of the reads are
// arguments, so that it runs without a clock.
class TimedKeyDecoder {
 public:
  // How long the rest of a sequence may take to follow its start; every read that leaves the
  // sequence unfinished gives it this long again.
  static constexpr Instant kEscapeTimeout = std::chrono::milliseconds(60);

  // The bytes of one read, made at `now`: the key presses and answers they complete, in order.
  std::vector<InputEvent> feed(std::string_view bytes, Instant now);
  // Ends, at `now`, a sequence whose time is up as what it is so far: a lone Esc is the Esc key.
  std::vector<InputEvent> expire(Instant now);
  // The earlier of `until` and the moment a sequence under way must be ended: when a wait for
  // input must end at the latest.
  std::optional<Instant> wakeBy(std::optional<Instant> until) const;

 private:
  KeyDecoder decoder_;
  Instant escapeDeadline_{};  // when the sequence under way, if any, counts as complete
};

// Pushes the key presses among `events` into `queue` (when there is one, else they are lost) and
// returns the rest: the terminal's answers to the program's questions, in order.
std::vector<InputEvent> pushKeys(const std::vector<InputEvent>& events, TypeAhead* queue);

}  // namespace korv::terminal
