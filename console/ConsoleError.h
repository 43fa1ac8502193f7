#pragma once

#include <stdexcept>
#include <string>

namespace korv {

// Console misuse: a numbered error with its fixed message. Thrown where it is detected and
// turned into the fatal report in one place (ConsoleProgram).
class ConsoleError : public std::runtime_error {
 public:
  ConsoleError(int number, const char* message, std::string location)
      : std::runtime_error(message), number_(number), location_(std::move(location)) {}

  int number() const { return number_; }
  // The failing operation, shown as the "address" of the fatal report.
  const std::string& location() const { return location_; }

 private:
  int number_;
  std::string location_;
};

inline constexpr int kIllegalFunctionCall = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kTypeMismatch = 13;

inline ConsoleError illegalFunctionCall(std::string where) {
  return ConsoleError(kIllegalFunctionCall, "Illegal function call", std::move(where));
}
inline ConsoleError overflowError(std::string where) {
  return ConsoleError(kOverflow, "Overflow", std::move(where));
}
inline ConsoleError typeMismatch(std::string where) {
  return ConsoleError(kTypeMismatch, "Type mismatch", std::move(where));
}

// Thrown to leave the program by its one way out; carries the exit status.
struct ProgramEnd {
  int status = 0;
};

}  // namespace korv
