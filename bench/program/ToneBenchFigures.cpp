// Runs the tone benchmark and takes its figures of the roll's end against the ideal schedule.
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/program/Figures.h"

namespace korv::bench {

namespace {

struct RollEnd {
  std::string label;
  double lastTick = 0;
  long idealTick = 0;
  double measuredSeconds = 0;
  double idealSeconds = 0;
  double ratio = 0;
};

std::vector<RollEnd> runToneBench(const std::string& toneBench) {
  std::FILE* pipe = ::popen(toneBench.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run " + toneBench);
  std::vector<RollEnd> ends;
  std::string label;
  char line[512];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    RollEnd end;
    if (std::sscanf(line,
                    "  last call returned at fine tick %lf (ideal %ld): %lf s vs %lf s, ratio %lf",
                    &end.lastTick, &end.idealTick, &end.measuredSeconds, &end.idealSeconds,
                    &end.ratio) == 5) {
      end.label = label;
      ends.push_back(end);
    } else if (line[0] != ' ') {
      label = line;
      while (!label.empty() && (label.back() == '\n' || label.back() == ':')) label.pop_back();
    }
  }
  if (::pclose(pipe) != 0 || ends.empty()) {
    throw std::runtime_error(toneBench + " failed or printed no roll figures");
  }
  return ends;
}

}  // namespace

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
  }
}

}  // namespace korv::bench
