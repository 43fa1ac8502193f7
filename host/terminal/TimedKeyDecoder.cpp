/*
 * Puts a time limit on unfinished key sequences: feed() sets the deadline and expire() ends the
 * sequence once it has passed. The deadline counts only while the decoder is pending.
 */
#include "host/terminal/TimedKeyDecoder.h"

namespace korv::terminal {

std::vector<InputEvent> TimedKeyDecoder::feed(std::string_view bytes, Instant now) {
  std::vector<InputEvent> events;
  decoder_.feed(bytes, events);
  // More bytes that still leave a sequence unfinished start the timeout afresh.
  if (decoder_.pending()) escapeDeadline_ = now + kEscapeTimeout;
  return events;
}

std::vector<InputEvent> TimedKeyDecoder::expire(Instant now) {
  std::vector<InputEvent> events;
  if (decoder_.pending() && now >= escapeDeadline_) decoder_.expire(events);
  return events;
}

std::optional<Instant> TimedKeyDecoder::wakeBy(std::optional<Instant> until) const {
  if (decoder_.pending() && (!until || escapeDeadline_ < *until)) return escapeDeadline_;
  return until;
}

// Without a queue the keys are dropped, while the answers are still returned in order.
std::vector<InputEvent> pushKeys(const std::vector<InputEvent>& events, TypeAhead* queue) {
  std::vector<InputEvent> answers;
  for (const InputEvent& event : events) {
    if (event.type != InputEvent::Type::Key) {
      answers.push_back(event);
    } else if (queue != nullptr) {
      queue->push(event.key);
    }
  }
  return answers;
}

}  // namespace korv::terminal
