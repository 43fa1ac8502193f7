#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

#include "console/Key.h"

namespace korv {

// The keyboard's type-ahead queue: the key presses in the order they were typed, each waiting
// until the console takes it. A host pushes presses from whichever thread sees them; the game's
// thread takes them. Nothing is thrown away but by clear().
class TypeAhead {
 public:
  // Presses beyond this many waiting are lost.
  static constexpr std::size_t kLimit = 4096;

  void push(const KeyPress& press);
  std::optional<KeyPress> take();
  bool waiting() const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::deque<KeyPress> presses_;
};

}  // namespace korv
