#pragma once

// What the standard library of Debian's Emscripten (libc++ of LLVM 14) lacks of C++17, for every
// file of the web build (given with -include): the floating-point forms of to_chars and
// from_chars, written on the C library's printf and strtod, which round exactly as the standard
// asks; and <algorithm>, which the other standard library brings with <cmath>.
#if defined(__EMSCRIPTEN__) && !defined(__cpp_lib_to_chars)

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {

inline to_chars_result to_chars(char* first, char* last, float value, chars_format format,
                                int precision) {
  const char* conversion = format == chars_format::general      ? "%.*g"
                           : format == chars_format::scientific ? "%.*e"
                                                                : "%.*f";
  const auto room = static_cast<std::size_t>(last - first);
  const int length = std::snprintf(first, room, conversion, precision, static_cast<double>(value));
  if (length < 0 || static_cast<std::size_t>(length) >= room) {
    return {last, errc::value_too_large};
  }
  return {first + length, errc{}};
}

// Decimal forms only, as the C library reads them; the text need not end with a null.
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  const std::string text(first, last);
  char* end = nullptr;
  errno = 0;
  const double read = std::strtod(text.c_str(), &end);
  const auto used = end - text.c_str();
  if (used == 0) return {first, errc::invalid_argument};
  if (errno == ERANGE) return {first + used, errc::result_out_of_range};
  value = read;
  return {first + used, errc{}};
}

}  // namespace std

#endif
