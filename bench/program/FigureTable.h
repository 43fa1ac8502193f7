#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace korv::bench {

// The one table the bench prints: each figure with its target and how it was measured.
class FigureTable {
 public:
  void add(std::string figure, std::string measured, std::string target, std::string how) {
    rows_.push_back({std::move(figure), std::move(measured), std::move(target), std::move(how)});
  }

  void print(std::FILE* out) const {
    std::fprintf(out, "| figure | measured | target | how it was measured |\n");
    std::fprintf(out, "| --- | --- | --- | --- |\n");
    for (const Row& row : rows_) {
      std::fprintf(out, "| %s | %s | %s | %s |\n", row.figure.c_str(), row.measured.c_str(),
                   row.target.c_str(), row.how.c_str());
    }
  }

 private:
  struct Row {
    std::string figure, measured, target, how;
  };
  std::vector<Row> rows_;
};

// printf into a std::string.
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

}  // namespace korv::bench
