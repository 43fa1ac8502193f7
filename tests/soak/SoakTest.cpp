#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

#include "game/Frames.h"
#include "tests/game/GameRig.h"

// The address sanitizer's count of bytes handed out and not yet freed; absent without it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace korv::testing {
namespace {

constexpr int kGames = 1000;
constexpr int kFirstMeasure = 100;
constexpr int kBowlers = 4;

// What the program holds in memory, by the most exact count the build offers. The margins are
// what the allocator may hold on to by chance; a leak of a few bytes a game over 900 games is
// more than the first.
struct Memory {
  std::size_t bytes = 0;
  const char* what = "";
  std::size_t margin = 0;
};

Memory memoryInUse() {
  if (__sanitizer_get_current_allocated_bytes != nullptr) {
    return {__sanitizer_get_current_allocated_bytes(), "allocated bytes", 16 * 1024};
  }
  std::ifstream status("/proc/self/status");
  for (std::string field; status >> field;) {
    std::size_t kilobytes = 0;
    if (field == "VmRSS:" && status >> kilobytes)
      return {kilobytes * 1024, "resident bytes", 512 * 1024};
  }
  return {};
}

void playGameOfFour(std::mt19937& random) {
  std::uniform_int_distribution<int> anyRow(16, 24);
  GameRig rig;
  rig.startLane({"ANN", "BO", "CY", "DEE"});
  for (int ball = 0; ball < 21 * kBowlers; ++ball) rig.releaseAtRow(anyRow(random));
  playGame();
  for (int bowler = 0; bowler < kBowlers; ++bowler) {
    ASSERT_GE(game.totals[bowler], 0);
    ASSERT_LE(game.totals[bowler], 300);
  }
}

// Game after game of four bowlers, each on a fresh console, leaves nothing behind: the memory in
// use after game 1000 is what it was after game 100 (and, under the leak checker, nothing leaks).
TEST(Soak, AThousandGamesOfFourBowlersHoldNoMoreMemory) {
  std::mt19937 random(20261222);
  Memory afterFirst;
  const auto start = std::chrono::steady_clock::now();
  for (int gameNumber = 1; gameNumber <= kGames; ++gameNumber) {
    ASSERT_NO_FATAL_FAILURE(playGameOfFour(random)) << "game " << gameNumber;
    if (gameNumber == kFirstMeasure) afterFirst = memoryInUse();
  }
  const std::chrono::duration<double, std::milli> elapsed =
      std::chrono::steady_clock::now() - start;
  const Memory afterLast = memoryInUse();
  std::cout << kGames << " games of " << kBowlers << " bowlers in " << elapsed.count() / 1000
            << " s: " << elapsed.count() / kGames << " ms a game; " << afterLast.what
            << " after game " << kFirstMeasure << ": " << afterFirst.bytes << ", after game "
            << kGames << ": " << afterLast.bytes << "\n";
  ASSERT_GT(afterFirst.bytes, 0u) << "no measure of memory in use";
  EXPECT_LE(afterLast.bytes, afterFirst.bytes + afterFirst.margin);
}

}  // namespace
}  // namespace korv::testing
