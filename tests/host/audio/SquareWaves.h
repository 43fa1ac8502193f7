#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace korv::testing {

// A stretch of a rendered stream in which a square wave sounds: from sample `from` up to `to`,
// its half periods (runs of one level) between `shortestHalf` and `longestHalf` samples, the
// last one left out since a tone may end inside it. `clean` is false when a sample in it is
// neither of the two levels (a gap, a click).
struct SquareWave {
  std::int64_t from = 0;
  std::int64_t to = 0;
  std::int64_t shortestHalf = 0;
  std::int64_t longestHalf = 0;
  bool clean = true;
};

// Finds the square waves of `amplitude` in a stream that is silent (all zero) between them.
inline std::vector<SquareWave> findSquareWaves(std::span<const std::int16_t> samples,
                                               std::int16_t amplitude) {
  std::vector<SquareWave> waves;
  std::size_t i = 0;
  while (i < samples.size()) {
    if (samples[i] == 0) {
      ++i;
      continue;
    }
    SquareWave wave{static_cast<std::int64_t>(i), 0, 1 << 30, 0, true};
    std::vector<std::int64_t> halves;
    while (i < samples.size() && samples[i] != 0) {
      const std::int16_t level = samples[i];
      if (level != amplitude && level != -amplitude) wave.clean = false;
      std::size_t run = 0;
      while (i < samples.size() && samples[i] == level) ++i, ++run;
      halves.push_back(static_cast<std::int64_t>(run));
    }
    wave.to = static_cast<std::int64_t>(i);
    halves.pop_back();
    for (std::int64_t half : halves) {
      wave.shortestHalf = std::min(wave.shortestHalf, half);
      wave.longestHalf = std::max(wave.longestHalf, half);
    }
    waves.push_back(wave);
  }
  return waves;
}

}  // namespace korv::testing
