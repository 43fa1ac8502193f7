// The aim at speed 0, where each aiming step is as short as the game makes it: what the aiming
// ball costs the machine and the terminal while nobody presses a key.
#include <functional>
#include <stdexcept>
#include <string>

#include "bench/program/BenchGame.h"
#include "bench/program/Figures.h"
#include "bench/program/ProcessFigures.h"
#include "bench/program/PtyGame.h"

namespace korv::bench {

namespace {

using namespace std::chrono_literals;

constexpr auto kAimWindow = 3s;

// The ball is looked for as an O in column 1 of rows 16 to 24; 0 or several steps may pass between
// two looks, so only its presence is told, not its row.
bool ballAims(const PtyGame& pty) {
  for (int row = 16; row <= 24; ++row) {
    if (pty.gridChar(row, 1) == U'O') return true;
  }
  return false;
}

// Reads the terminal until `done` holds. After kTimeout it throws, with "no title" for example, so
// no figure is ever taken from a screen that did not come.
void waitFor(PtyGame& pty, const std::function<bool()>& done, const char* what) {
  if (!pty.readUntil(done, kTimeout)) throw std::runtime_error(std::string("no ") + what);
}

}  // namespace

// Answers the questions up to the first ball and then presses nothing, so the ball goes on aiming
// through the whole measurement.
void addFastAimFigures(const std::string& program, FigureTable& table) {
  PtyGame pty(program, 25, 80);
  // The meter keeps a pointer to `pty`, so it is declared after it and destroyed before it.
  ProcessMeter meter(pty);
  waitFor(
      pty, [&] { return pty.gridHas(8, 12, "KORVELLANDRIX!"); }, "title");
  pty.type("0\r");
  waitFor(
      pty, [&] { return pty.gridHas(13, 7, "HOW MANY BOWLERS ?(1-4):"); }, "bowler question");
  // One key without a return brings the next question; the speed and the name each end with a
  // return.
  pty.type("1");
  waitFor(
      pty, [&] { return pty.gridHas(16, 8, "BOWLER 1'S NAME:? "); }, "name question");
  pty.type("al\r");
  waitFor(
      pty, [&] { return ballAims(pty); }, "aiming ball");
  const ProcessSample before = meter.sample();
  // Bytes count only once the bench has read them, so it reads throughout the window instead of
  // sleeping.
  pty.readFor(kAimWindow);
  const ProcessCost aim = meter.sample() - before;
  table.add("CPU while the ball aims at speed 0", format("%.3f %% of one core", aim.cpuPercent()),
            "< 2 %",
            format("the first ball's aim at speed 0 for %.2f s, nobody pressing a key: %.2f ms of "
                   "the process's CPU clock; utime+stime of /proc/PID/stat: %ld ticks of 1/%ld s",
                   aim.wallSeconds, aim.cpuSeconds * 1e3, aim.statTicks, clockTicksPerSecond()));
  // Both rates divide by the measured wall time, not the nominal window: 330 writes in 3.00 s give
  // 110.
  table.add(
      "writes a second while the ball aims at speed 0",
      format("%.0f (%.0f bytes a second)", static_cast<double>(aim.writeCalls) / aim.wallSeconds,
             static_cast<double>(aim.bytes) / aim.wallSeconds),
      "<= 120",
      format("syscw of /proc/PID/io over the same window (%llu writes), and the bytes read "
             "from the terminal meanwhile",
             static_cast<unsigned long long>(aim.writeCalls)));
}

}  // namespace korv::bench
