#pragma once

#include <cstddef>
#include <vector>

namespace korv::testing {

// A plain frame-by-frame ten-pin scorer, written apart from the game: the score of a complete
// game from the pins of every ball, bonus balls included.
inline int tenPinScore(const std::vector<int>& balls) {
  auto ball = [&](std::size_t i) { return i < balls.size() ? balls[i] : 0; };
  int score = 0;
  std::size_t i = 0;
  for (int frame = 0; frame < 10; ++frame) {
    if (ball(i) == 10) {
      score += 10 + ball(i + 1) + ball(i + 2);
      i += 1;
    } else if (ball(i) + ball(i + 1) == 10) {
      score += 10 + ball(i + 2);
      i += 2;
    } else {
      score += ball(i) + ball(i + 1);
      i += 2;
    }
  }
  return score;
}

}  // namespace korv::testing
