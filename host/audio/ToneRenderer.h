#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "console/Clock.h"

namespace korv {

// Turns the speaker's changes into samples of a square wave, and the bell into a square wave of its
// own added to it. A change comes with its moment on
// the tone clock's time line; the first change of a run of sound is placed a constant latency
// after its moment, and every later change of the run at its exact distance from the first in
// samples, so tones keep their fine-tick lengths in the stream whatever the audio thread's jitter.
// Used by the audio thread only.
class ToneRenderer {
 public:
  struct Change {
    Instant at{0};
    std::uint16_t divisor = 0;  // 0: off
  };

  static constexpr std::int16_t kAmplitude = 6000;
  // Tones above this are rendered as silence; they keep their length all the same.
  static constexpr std::int64_t kHighestAudibleHz = 20000;
  // How far a run's grid may lie ahead of the stream before the run is started afresh.
  static constexpr Instant kLongestAdrift = std::chrono::milliseconds(50);
  // The bell: a short tone of 1193180 / 1491 Hz (about 800 Hz), softer than the speaker's.
  static constexpr std::uint16_t kBellDivisor = 1491;
  static constexpr std::int16_t kBellAmplitude = 4000;
  static constexpr Instant kBellLength = std::chrono::milliseconds(100);

  ToneRenderer(int sampleRate, Instant latency);

  // Places a change that arrived before the buffer that starts at `bufferStart` on the tone
  // clock's time line. Returns false when too many changes wait, and drops the change.
  bool schedule(const Change& change, Instant bufferStart);
  // Fills `out` with the next samples of the stream.
  void render(std::span<std::int16_t> out);
  // Sounds the bell from the next sample on, for its length from there, beside the speaker's tone,
  // which it leaves as it is.
  void ringBell();
  // Nothing waits to be rendered, the speaker is off and the bell silent.
  bool idle() const { return waiting_ == 0 && divisor_ == 0 && bellLeft_ == 0; }

  int sampleRate() const { return sampleRate_; }
  Instant latency() const { return latency_; }

 private:
  struct Placed {
    std::int64_t sample;
    std::uint16_t divisor;
  };
  static constexpr std::size_t kWaitingSlots = 64;

  // One square wave: its level and how far it is into its half period, in base clock cycles
  // times the sample rate.
  struct Square {
    bool high = true;
    std::int64_t phase = 0;
    // The wave's level at this sample, `amplitude` high, then a sample's time on.
    std::int16_t step(std::uint16_t divisor, std::int16_t amplitude, int sampleRate);
  };

  std::int64_t samplesIn(Instant t) const;
  void apply(std::uint16_t divisor);
  std::int16_t nextSample();
  std::int16_t nextBellSample();

  int sampleRate_;
  Instant latency_;

  std::array<Placed, kWaitingSlots> placed_{};  // ring of placed changes, oldest at head_
  std::size_t head_ = 0;
  std::size_t waiting_ = 0;
  std::int64_t lastPlaced_ = 0;

  bool inRun_ = false;  // a run of sound has begun and not yet been switched off
  Instant runStart_{0};
  std::int64_t runStartSample_ = 0;

  std::int64_t rendered_ = 0;
  std::uint16_t divisor_ = 0;  // the tone being rendered; 0 when off
  bool audible_ = false;
  Square tone_;
  std::int64_t bellLeft_ = 0;  // samples of the bell still to sound
  Square bell_;
};

}  // namespace korv
