#pragma once

#include <cstddef>
#include <string_view>

namespace korv {

// Blanks, tabs and line feeds before a field of a line are skipped.
inline bool isSkippedBeforeField(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

inline std::size_t skipBeforeField(std::string_view line, std::size_t pos) {
  while (pos < line.size() && isSkippedBeforeField(line[pos])) ++pos;
  return pos;
}

// A line is accepted when nothing but blanks follows its field.
inline bool onlyBlanksFrom(std::string_view line, std::size_t pos) {
  return line.find_first_not_of(' ', pos) == std::string_view::npos;
}

}  // namespace korv
