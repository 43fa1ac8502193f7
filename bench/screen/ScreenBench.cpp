// What the screen costs per operation, apart from any display: the ball's steps, a full row that
// scrolls the window, and reading a cell back.
#include <benchmark/benchmark.h>

#include <string>

#include "console/TextScreen.h"

namespace {

// A display that takes every picture and does nothing with it.
struct NullDisplay : korv::DisplayHost {
  void present(const korv::ScreenPicture& picture) override { benchmark::DoNotOptimize(&picture); }
};

constexpr korv::DisplayStart kStart{40, 1, 1};

// One step of the rolling ball: the old cell blanked, the ball printed one column on.
void ballStep(benchmark::State& state) {
  NullDisplay display;
  korv::TextScreen screen{display, kStart};
  int col = 2;
  for (auto _ : state) {
    screen.placeCursor(12, col - 1);
    screen.printText(" O", false);
    col = col == 34 ? 2 : col + 1;
  }
}
BENCHMARK(ballStep);

// A full row printed on row 24 with endLine: 40 cells and one scroll of the window.
void rowWithScroll(benchmark::State& state) {
  NullDisplay display;
  korv::TextScreen screen{display, kStart};
  const std::string row(40, '\xc4');
  screen.placeCursor(24, 1);
  for (auto _ : state) screen.printText(row, true);
  state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(rowWithScroll);

void readCell(benchmark::State& state) {
  NullDisplay display;
  korv::TextScreen screen{display, kStart};
  int col = 35;
  for (auto _ : state) {
    benchmark::DoNotOptimize(screen.charAt(12, col));
    col = col == 39 ? 35 : col + 1;
  }
}
BENCHMARK(readCell);

}  // namespace
