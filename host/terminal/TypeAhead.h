#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "console/Key.h"
#include "console/KeySource.h"
#include "host/terminal/KeyDecoder.h"

namespace korv::terminal {

// The keyboard's type-ahead queue as the terminal's bytes fill it: the keys in the order typed, at
// most kLimit of them waiting, and an Esc held back until the rest of its sequence comes or its
// time is up. The times of the reads are arguments, so that it runs without a clock.
class TypeAhead {
 public:
  // How long the rest of a sequence may take to follow its start; every read that leaves the
  // sequence unfinished gives it this long again.
  static constexpr Instant kEscapeTimeout = std::chrono::milliseconds(60);
  // Keys beyond this many waiting are lost.
  static constexpr std::size_t kLimit = 4096;

  // The bytes of one read, made at `now`. Their keys join the queue; the terminal's answers to
  // the program's questions among them are returned.
  std::vector<InputEvent> feed(std::string_view bytes, Instant now);
  // Ends, at `now`, a sequence whose time is up as what it is so far: a lone Esc is the Esc key.
  void expire(Instant now);
  // The earlier of `until` and the moment a sequence under way must be ended: when a wait for
  // input must end at the latest.
  std::optional<Instant> wakeBy(std::optional<Instant> until) const;

  std::optional<KeyPress> take();
  bool empty() const { return queue_.empty(); }
  void clear() { queue_.clear(); }

 private:
  std::vector<InputEvent> queueKeys(const std::vector<InputEvent>& events);

  KeyDecoder decoder_;
  std::deque<KeyPress> queue_;
  Instant escapeDeadline_{};  // when the sequence under way, if any, counts as complete
};

}  // namespace korv::terminal
