#pragma once

#include <chrono>

namespace korv {

// A moment on a monotonic clock, as time since that clock's own epoch.
using Instant = std::chrono::nanoseconds;

// The time the console's waits and delays are measured on.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual Instant now() = 0;
};

}  // namespace korv
