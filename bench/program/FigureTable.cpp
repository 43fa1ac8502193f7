/*
 * Formats text in two passes over the same arguments, the first only to learn its length.
 */
#include "bench/program/FigureTable.h"

#include <algorithm>
#include <cstdarg>

namespace korv::bench {

std::string format(const char* pattern, ...) {
  std::va_list args;
  va_start(args, pattern);
  // The first pass uses up `args`, so the second needs a copy.
  std::va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, pattern, args);
  va_end(args);
  std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), pattern, again);
  va_end(again);
  text.resize(text.size() - 1);
  return text;
}

}  // namespace korv::bench
