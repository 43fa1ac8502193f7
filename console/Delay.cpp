#include "console/Delay.h"

#include <algorithm>
#include <cmath>

#include "console/Keyboard.h"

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
  const long long steps = std::max(wholeSteps(speed), 1LL);
  keyboard_.waitForPolledKey(clock_.now() + steps * kStep);
}

void Delay::pause(long steps) {
  const long long count = wholeSteps(static_cast<double>(steps));
  if (count == 0) return;
  keyboard_.sleepUntil(clock_.now() + count * kStep);
}

}  // namespace korv
