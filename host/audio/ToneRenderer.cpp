#include "host/audio/ToneRenderer.h"

#include <algorithm>

#include "console/ToneClock.h"

namespace korv {

ToneRenderer::ToneRenderer(int sampleRate, Instant latency)
    : sampleRate_(sampleRate), latency_(latency) {}

std::int64_t ToneRenderer::samplesIn(Instant t) const {
  return t.count() * sampleRate_ / 1'000'000'000;
}

bool ToneRenderer::schedule(const Change& change, Instant bufferStart) {
  if (change.divisor == 0 && !inRun_) return true;
  if (waiting_ == kWaitingSlots) return false;
  // Never into the past, and never before a change placed earlier.
  const std::int64_t earliest = std::max(rendered_, lastPlaced_);
  // Where the change would go as the first of a run: the latency after its moment.
  const std::int64_t afresh = rendered_ + samplesIn(change.at + latency_ - bufferStart);
  const std::int64_t onGrid = runStartSample_ + samplesIn(change.at - runStart_);
  // A run whose grid has come adrift of the stream starts again from this change: when the grid
  // lies far ahead (the process was stopped, and the clock started afresh after it), and when
  // the stream has overtaken it (a device that plays faster than the clock runs).
  if (!inRun_ || onGrid > afresh + samplesIn(kLongestAdrift) || onGrid < rendered_) {
    inRun_ = true;
    runStart_ = change.at;
    runStartSample_ = std::max(earliest, afresh);
  }
  const std::int64_t sample =
      std::max(earliest, runStartSample_ + samplesIn(change.at - runStart_));
  if (change.divisor == 0) inRun_ = false;
  lastPlaced_ = sample;
  placed_[(head_ + waiting_) % kWaitingSlots] = {sample, change.divisor};
  ++waiting_;
  return true;
}

void ToneRenderer::apply(std::uint16_t divisor) {
  divisor_ = divisor;
  audible_ = divisor != 0 && kBaseClockHz / divisor <= kHighestAudibleHz &&
             2 * kBaseClockHz / divisor < sampleRate_;
  tone_ = Square{};
}

std::int16_t ToneRenderer::Square::step(std::uint16_t divisor, std::int16_t amplitude,
                                        int sampleRate) {
  const std::int16_t sample = high ? amplitude : static_cast<std::int16_t>(-amplitude);
  // A half period is divisor / 2 base clock cycles: count cycles, scaled by the sample rate.
  phase += 2 * kBaseClockHz;
  const std::int64_t halfPeriod = static_cast<std::int64_t>(divisor) * sampleRate;
  if (phase >= halfPeriod) {
    phase -= halfPeriod;
    high = !high;
  }
  return sample;
}

std::int16_t ToneRenderer::nextSample() {
  if (!audible_) return 0;
  return tone_.step(divisor_, kAmplitude, sampleRate_);
}

// A bell rung again while it sounds goes on from where its wave is.
void ToneRenderer::ringBell() {
  if (bellLeft_ == 0) bell_ = Square{};
  bellLeft_ = samplesIn(kBellLength);
}

std::int16_t ToneRenderer::nextBellSample() {
  if (bellLeft_ == 0) return 0;
  --bellLeft_;
  return bell_.step(kBellDivisor, kBellAmplitude, sampleRate_);
}

void ToneRenderer::render(std::span<std::int16_t> out) {
  for (std::int16_t& sample : out) {
    while (waiting_ > 0 && placed_[head_].sample <= rendered_) {
      apply(placed_[head_].divisor);
      head_ = (head_ + 1) % kWaitingSlots;
      --waiting_;
    }
    sample = static_cast<std::int16_t>(nextSample() + nextBellSample());
    ++rendered_;
  }
}

}  // namespace korv
