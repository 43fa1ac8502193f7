/*
 * Turns terminal bytes into a bounded queue of key presses and hands the terminal's answers back
 * to the caller. feed() decodes and sets the deadline of an unfinished sequence. A wait takes that
 * deadline from wakeBy(), and expire() then ends the sequence.
 */
#include "host/terminal/TypeAhead.h"

namespace korv::terminal {

std::vector<InputEvent> TypeAhead::feed(std::string_view bytes, Instant now) {
  std::vector<InputEvent> events;
  decoder_.feed(bytes, events);
  if (decoder_.pending()) escapeDeadline_ = now + kEscapeTimeout;
  return queueKeys(events);
}

void TypeAhead::expire(Instant now) {
  if (!decoder_.pending() || now < escapeDeadline_) return;
  std::vector<InputEvent> events;
  decoder_.expire(events);
  queueKeys(events);
}

std::optional<Instant> TypeAhead::wakeBy(std::optional<Instant> until) const {
  if (decoder_.pending() && (!until || escapeDeadline_ < *until)) return escapeDeadline_;
  return until;
}

std::optional<KeyPress> TypeAhead::take() {
  if (queue_.empty()) return std::nullopt;
  const KeyPress key = queue_.front();
  queue_.pop_front();
  return key;
}

std::vector<InputEvent> TypeAhead::queueKeys(const std::vector<InputEvent>& events) {
  std::vector<InputEvent> answers;
  for (const InputEvent& event : events) {
    // Answers don't count against kLimit, so a full queue loses the newest keys but no answer.
    if (event.type != InputEvent::Type::Key) {
      answers.push_back(event);
    } else if (queue_.size() < kLimit) {
      queue_.push_back(event.key);
    }
  }
  return answers;
}

}  // namespace korv::terminal
