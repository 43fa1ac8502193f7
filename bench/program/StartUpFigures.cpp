// How long the game takes from its start to the title on the screen.
#include <signal.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "bench/program/BenchGame.h"
#include "bench/program/Figures.h"
#include "bench/program/PtyGame.h"

namespace korv::bench {

namespace {

constexpr auto kTitleTimeout = std::chrono::seconds(5);

}  // namespace

// Each start gets a process and an emulator of its own, so no start finds the title left by the
// one before. If the title fails to show, the exception leaves through `run`, whose destructor
// kills the game.
void addStartUpFigures(const std::string& game, const std::string& label,
                       const PtyGame::Environment& environment, FigureTable& table) {
  std::vector<double> millis;
  for (int start = 0; start < kStarts; ++start) {
    PtyGame run(game, 25, 80, environment);
    if (!run.readUntil([&run] { return run.gridHas(8, 12, "KORVELLANDRIX!"); }, kTitleTimeout)) {
      throw std::runtime_error("no title on the screen");
    }
    // Taken before the signal is sent, so that the game's shutdown is not in the figure.
    millis.push_back(
        std::chrono::duration<double, std::milli>(Clock::now() - run.started()).count());
    ::kill(run.pid(), SIGTERM);
    // Waits for the old process to be gone, so that it does not compete with the next start.
    run.waitForExit(kTitleTimeout);
  }
  // The median and the slowest are read by position, so the order matters. For an even count the
  // median is the upper of the middle two: index 10 of 20 values.
  std::sort(millis.begin(), millis.end());
  const auto slow = std::count_if(millis.begin(), millis.end(), [](double ms) { return ms > 20; });
  table.add("start to the title on the screen" + label,
            format("median %.1f ms, slowest %.1f ms (%ld of %d over 20 ms)",
                   millis[millis.size() / 2], millis.back(), static_cast<long>(slow), kStarts),
            "< 20 ms",
            format("%d starts of the binary on an 80x25 pseudo-terminal, from just before the "
                   "fork until the bytes read from it show KORVELLANDRIX! at grid row 8 of a "
                   "libvterm screen",
                   kStarts));
}

}  // namespace korv::bench
