/*
 * A bounded first-in, first-out queue: each method holds the mutex throughout, so no other thread
 * comes between a look and the change resting on it.
 */
#include "console/TypeAhead.h"

namespace korv {

void TypeAhead::push(const KeyPress& press) {
  std::lock_guard held(mutex_);
  if (presses_.size() < kLimit) presses_.push_back(press);
}

std::optional<KeyPress> TypeAhead::take() {
  std::lock_guard held(mutex_);
  if (presses_.empty()) return std::nullopt;
  const KeyPress oldest = presses_.front();
  presses_.pop_front();
  return oldest;
}

bool TypeAhead::waiting() const {
  std::lock_guard held(mutex_);
  return !presses_.empty();
}

void TypeAhead::clear() {
  std::lock_guard held(mutex_);
  presses_.clear();
}

}  // namespace korv
