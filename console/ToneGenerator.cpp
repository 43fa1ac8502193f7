#include "console/ToneGenerator.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "console/ConsoleError.h"

namespace korv {

namespace {

constexpr const char* kOperation = "playTone";

// A duration is converted to a 16-bit count of ticks before it is used; from 2^31 on even the
// conversion to a whole number overflows.
constexpr double kConversionLimit = 2147483648.0;
constexpr double kDurationLimit = 65536.0;
// Fine ticks of duration per tick, before the half added below: 22 per tick, as the clock has it.
constexpr double kUnitsPerTick = 22.0;
// Every length the generator keeps is held in 16 bits.
constexpr std::uint32_t kLongestTone = 65535;
constexpr int kLowestFrequency = 37;
constexpr int kHighestFrequency = 32767;
// The pacing wait: a call goes on only once at most one tone waits and the sounding tone has at
// most one fine tick left, so that the caller never runs more than about two tones ahead.
constexpr std::uint16_t kMostWaitingToGoOn = 1;
constexpr std::uint16_t kMostTicksLeftToGoOn = 1;
// Frequency 0 is played with the divisor of 65535 Hz, far above hearing.
constexpr std::uint16_t kDivisorForZero = 18;

// The nearest whole number, halves to the even neighbour, whatever the rounding mode.
double roundHalfEven(double x) {
  const double below = std::floor(x);
  const double fraction = x - below;
  if (fraction > 0.5) return below + 1;
  if (fraction < 0.5) return below;
  return std::fmod(below, 2.0) == 0.0 ? below : below + 1;
}

bool frequencyPlayable(int f) {
  return f == 0 || (f >= kLowestFrequency && f <= kHighestFrequency);
}

std::uint16_t divisorFor(int f) {
  if (f == 0) return kDivisorForZero;
  return static_cast<std::uint16_t>(kBaseClockHz / f);
}

}  // namespace

ToneGenerator::ToneGenerator(ToneClock& clock, Speaker& speaker)
    : clock_(clock), speaker_(speaker) {}

ToneGenerator::~ToneGenerator() {
  silence();
}

void ToneGenerator::playTone(int frequencyHz, float durationTicks) {
  const double d = durationTicks;
  if (d < 0) throw illegalFunctionCall(kOperation);
  if (d == 0) {
    silence();
    return;
  }
  if (!(d < kConversionLimit)) throw overflowError(kOperation);  // NaN overflows as well
  if (roundHalfEven(d) >= kDurationLimit) throw illegalFunctionCall(kOperation);
  // A float times 22 needs at most 29 significant bits: the double product is exact.
  const auto n = static_cast<std::uint32_t>(
      std::min(roundHalfEven(kUnitsPerTick * d), static_cast<double>(kLongestTone)));
  if (n == 0) return;

  ToneClock::Hold hold(clock_);
  clock_.waitUntil(hold, [this] { return ticksUntilRoom(); });
  if (!frequencyPlayable(frequencyHz)) throw illegalFunctionCall(kOperation);
  // Half as much again: one tick of duration (22 units) plays 33 fine ticks, not 32.
  const auto fineTicks = static_cast<std::uint16_t>(std::min(n + n / 2, kLongestTone));
  append({divisorFor(frequencyHz), fineTicks});
  if (!clockRunning) {
    clockRunning = true;
    clock_.start(*this);
  }
}

void ToneGenerator::silence() {
  std::lock_guard hold(clock_);
  silenceHeld(clock_.now());
}

void ToneGenerator::waitUntilQuiet() {
  ToneClock::Hold hold(clock_);
  clock_.waitUntil(hold, [this] { return ticksUntilQuiet(); });
}

void ToneGenerator::fineTick(Instant tickTime) {
  if (!clockRunning) return;
  if (ticksLeft > 0 && --ticksLeft > 0) return;
  if (waitingCount == 0) {
    silenceHeld(tickTime);
    return;
  }
  const ToneEntry next = takeOldest();
  ticksLeft = next.fineTicks;
  speaker_.sound(next.divisor, tickTime);
}

std::int64_t ToneGenerator::ticksToNextChange() const {
  return clockRunning ? ticksUntilSwitch() : 1;
}

void ToneGenerator::countTicks(std::int64_t count) {
  ticksLeft = static_cast<std::uint16_t>(ticksLeft - count);
}

std::int64_t ToneGenerator::ticksUntilRoom() const {
  if (!clockRunning) return 0;
  if (waitingCount <= kMostWaitingToGoOn) {
    return ticksLeft <= kMostTicksLeftToGoOn ? 0 : ticksLeft - kMostTicksLeftToGoOn;
  }
  // The oldest of the two must start first, then count down to its last fine tick.
  return ticksUntilSwitch() + toneQueue[queueHead].fineTicks - 1;
}

std::int64_t ToneGenerator::ticksUntilQuiet() const {
  if (!clockRunning) return 0;
  std::int64_t ticks = ticksUntilSwitch();
  for (std::uint16_t i = 0; i < waitingCount; ++i) {
    ticks += toneQueue[(queueHead + i) % kQueueSlots].fineTicks;
  }
  return ticks;
}

void ToneGenerator::append(ToneEntry entry) {
  toneQueue[(queueHead + waitingCount) % kQueueSlots] = entry;
  ++waitingCount;
}

ToneEntry ToneGenerator::takeOldest() {
  const ToneEntry oldest = toneQueue[queueHead];
  queueHead = (queueHead + 1) % kQueueSlots;
  --waitingCount;
  return oldest;
}

void ToneGenerator::silenceHeld(Instant at) {
  queueHead = 0;
  waitingCount = 0;
  ticksLeft = 0;
  if (!clockRunning) return;
  clockRunning = false;
  clock_.stop();
  speaker_.off(at);
}

}  // namespace korv
