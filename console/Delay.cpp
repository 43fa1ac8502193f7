#include "console/Delay.h"

#include <cmath>

namespace korv {

namespace {

// Far beyond any wait a player sits through, and small enough that a deadline never overflows.
constexpr double kLongestDelaySteps = 1e12;

long long wholeSteps(double count) {
  if (!(count >= 1)) return 0;  // NaN as well
  return static_cast<long long>(std::floor(std::min(count, kLongestDelaySteps)));
}

}  // namespace

void Delay::aimingDelay(float speed) {
  const long long steps = wholeSteps(speed);
  if (steps == 0) return;
  const Instant deadline = keys_.now() + steps * kStep;
  keys_.waitForKey(deadline);
}

void Delay::pause(long steps) {
  const long long count = wholeSteps(static_cast<double>(steps));
  if (count == 0) return;
  keys_.sleepUntil(keys_.now() + count * kStep);
}

}  // namespace korv
