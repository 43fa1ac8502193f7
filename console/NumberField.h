#pragma once

#include <cstddef>
#include <string_view>

namespace korv {

// How far a number is carried: inputNumber gives single precision, numberValue double.
enum class Precision { Single, Double };

// Why a number could not be read: error 6 "Overflow" or error 13 "Type mismatch".
enum class NumberFault { None, Overflow, TypeMismatch };

struct NumberField {
  double value = 0;     // already rounded to the precision asked for
  std::size_t end = 0;  // the position just after the number and its type character
  NumberFault fault = NumberFault::None;
};

// Reads the number that starts at `from`: blanks, tabs and line feeds skipped first; then an
// "&H", "&O" or "&" whole number, or a decimal number in which blanks, tabs, line feeds and
// carriage returns are ignored; then one type character "!", "#", "%" or "&" where it fits.
// No digits read as 0.
NumberField readNumber(std::string_view text, std::size_t from, Precision precision);

}  // namespace korv
