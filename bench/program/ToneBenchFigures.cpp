// Runs the tone benchmark and takes its figures: the roll's end against the ideal schedule, the
// lateness of the fine ticks and the clock thread's wake-ups.
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/program/Figures.h"

namespace korv::bench {

namespace {

// One roll's figures, gathered from several lines of the benchmark's output. wakeUps stays at -1
// if no line gives it, which sets it apart from a measured 0.
struct RollEnd {
  std::string label;
  double lastTick = 0;
  long idealTick = 0;
  double measuredSeconds = 0;
  double idealSeconds = 0;
  double ratio = 0;
  long lateTicks = 0;
  double largestLateUs = 0;
  long wakeUps = -1;
};

// The command goes through the shell and its output is read a line at a time. A line that does not
// begin with a blank names what follows; a "last call returned" line opens a new entry under that
// name; lateness and wake-up lines fill in the newest entry, so they count only after one has been
// opened.
std::vector<RollEnd> runToneBench(const std::string& toneBench) {
  std::FILE* pipe = ::popen(toneBench.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run " + toneBench);
  std::vector<RollEnd> ends;
  std::string label;
  char line[512];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    RollEnd end;
    // sscanf returns how many values it converted, so 5 means that the whole line had the expected
    // form; a line that matches only in part is not taken for a roll.
    if (std::sscanf(line,
                    "  last call returned at fine tick %lf (ideal %ld): %lf s vs %lf s, ratio %lf",
                    &end.lastTick, &end.idealTick, &end.measuredSeconds, &end.idealSeconds,
                    &end.ratio) == 5) {
      end.label = label;
      ends.push_back(end);
    } else if (double median = 0, p99 = 0;
               !ends.empty() &&
               std::sscanf(line,
                           "  fine tick lateness over %ld ticks: median %lf us, 99th percentile "
                           "%lf us, largest %lf us",
                           &ends.back().lateTicks, &median, &p99,
                           &ends.back().largestLateUs) == 4) {
    } else if (!ends.empty() && std::sscanf(line, "  wake-ups of the clock's thread: %ld",
                                            &ends.back().wakeUps) == 1) {
    } else if (line[0] != ' ') {
      // Kept for the rolls after it, without the line's end or colon: "a strike:" and its newline
      // become "a strike".
      label = line;
      while (!label.empty() && (label.back() == '\n' || label.back() == ':')) label.pop_back();
    }
  }
  // pclose gives the command's wait status, so this also catches a command that the shell could
  // not find or that ended with an error after printing some figures.
  if (::pclose(pipe) != 0 || ends.empty()) {
    throw std::runtime_error(toneBench + " failed or printed no roll figures");
  }
  return ends;
}

}  // namespace

// Adds three rows for each roll, with the roll's label at the end of each name to keep the rolls
// apart in the table. The benchmark has run to its end before the first row is added, so a failed
// run leaves no rows behind.
void addToneBenchFigures(const std::string& toneBench, FigureTable& table) {
  for (const RollEnd& end : runToneBench(toneBench)) {
    table.add(
        "roll pacing against the ideal schedule, " + end.label,
        format("ratio %.5f (%.4f s vs %.4f s)", end.ratio, end.measuredSeconds, end.idealSeconds),
        "1",
        format("the tone benchmark (bench/tones): 41 tone pairs of a strike's roll through the "
               "tone generator on the real tone clock; the last call returned at fine tick %.2f "
               "against its ideal %ld",
               end.lastTick, end.idealTick));
    table.add("tone-clock wake-ups during one strike's roll, " + end.label,
              format("%ld", end.wakeUps), "<= 100",
              "the same roll: voluntary context switches of the clock's thread (korv-clock in "
              "/proc/self/task/*/comm) from the first call until the clock stopped");
    table.add("largest delay of a fine tick, " + end.label, format("%.0f us", end.largestLateUs),
              "<= 1 ms",
              format("the same roll: the latest of the %ld fine ticks that the clock handed to the "
                     "tone generator, from its due time to the call",
                     end.lateTicks));
  }
}

}  // namespace korv::bench
