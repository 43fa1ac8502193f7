// What the screen costs per operation, apart from any display: the ball's steps, a full row that
// scrolls the window, and reading a cell back.
#include <benchmark/benchmark.h>

#include <string>

#include "console/TextScreen.h"

namespace {

using korv::Cell;
using korv::CursorShape;

// A display that takes every change and does nothing with it.
struct NullDisplay : korv::DisplayHost {
  void modeChanged(int) override {}
  void cellChanged(int, int, const Cell& cell) override { benchmark::DoNotOptimize(cell); }
  void rowsBlanked(int, int, const Cell&) override {}
  void scrolledUp(const Cell&) override {}
  void cursorChanged(int, int, bool, CursorShape) override {}
  void borderChanged(int) override {}
  void bell() override {}
  void present() override {}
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
