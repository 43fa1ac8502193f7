#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "console/LineAnswer.h"
#include "console/NumberField.h"
#include "tests/fuzz/CheckingDisplay.h"

namespace {

using korv::NumberFault;
using korv::Precision;
using korv::fuzzing::require;

// A reading of a decimal number field written from its rules alone, to hold the console's own
// reader against.
struct Reading {
  double value = 0;
  std::size_t end = 0;  // after the number and its type character
  NumberFault fault = NumberFault::None;
};

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

class ReferenceReader {
 public:
  explicit ReferenceReader(std::string_view text) : text_(text) {}

  // Nothing when the field is not a decimal number (the "&" forms).
  std::optional<Reading> read(Precision precision) {
    std::size_t pos = 0;
    while (pos < text_.size() && (text_[pos] == ' ' || text_[pos] == '\t' || text_[pos] == '\n'))
      ++pos;
    if (pos < text_.size() && text_[pos] == '&') return std::nullopt;
    last_ = pos;
    pos = skipIgnored(pos);
    bool negative = false;
    if (at(pos) == '+' || at(pos) == '-') {
      negative = at(pos) == '-';
      pos = takeAt(pos);
    }
    std::string digits;  // every digit of the mantissa, leading zeros included
    std::size_t digitsBeforePoint = 0;
    bool point = false;
    for (;; pos = takeAt(pos)) {
      if (isDigit(at(pos))) {
        digits += at(pos);
        if (!point) ++digitsBeforePoint;
      } else if (at(pos) == '.' && !point) {
        point = true;
      } else {
        break;
      }
    }
    bool whole = !point;
    long long exponent = 0;
    const char letter = at(pos);
    if (letter == 'E' || letter == 'e' || letter == 'D' || letter == 'd') {
      const std::size_t next = skipIgnored(pos + 1);
      if (at(next) == '+' || at(next) == '-' || isDigit(at(next))) {
        whole = false;
        takeAt(pos);
        pos = next;
        bool exponentNegative = false;
        if (at(pos) == '+' || at(pos) == '-') {
          exponentNegative = at(pos) == '-';
          pos = takeAt(pos);
        }
        for (; isDigit(at(pos)); pos = takeAt(pos)) {
          exponent = std::min(exponent * 10 + (at(pos) - '0'), kExponentLimit);
        }
        if (exponentNegative) exponent = -exponent;
      }
    }
    Reading reading;
    bool overflow = false;
    reading.value = magnitude(digits, digitsBeforePoint, exponent, overflow);
    if (negative) reading.value = -reading.value;
    reading.end = last_;
    const char type = at(last_);
    if (type == '!' || type == '#') ++reading.end;
    if (type == '%' || type == '&') {
      const double low = type == '%' ? -32768.0 : -2147483648.0;
      const double high = type == '%' ? 32767.0 : 2147483647.0;
      if (!whole || overflow || reading.value < low || reading.value > high) {
        return Reading{0, last_, NumberFault::TypeMismatch};
      }
      ++reading.end;
    }
    if (overflow) return Reading{0, reading.end, NumberFault::Overflow};
    if (precision == Precision::Single) {
      // Halfway between the largest single and 2^128 the value rounds beyond the largest single.
      if (std::fabs(reading.value) >= std::ldexp(2.0 - std::ldexp(1.0, -24), 127)) {
        return Reading{0, reading.end, NumberFault::Overflow};
      }
      reading.value = static_cast<float>(reading.value);
    }
    return reading;
  }

 private:
  // Far beyond any exponent a double can hold, and far from overflowing when digits are added.
  static constexpr long long kExponentLimit = 1000000000;
  static constexpr std::size_t kSignificantDigits = 18;

  char at(std::size_t pos) const { return pos < text_.size() ? text_[pos] : '\0'; }
  std::size_t skipIgnored(std::size_t pos) const {
    while (pos < text_.size() &&
           (text_[pos] == ' ' || text_[pos] == '\t' || text_[pos] == '\n' || text_[pos] == '\r'))
      ++pos;
    return pos;
  }
  // The character at `pos` belongs to the number; returns where the next one stands.
  std::size_t takeAt(std::size_t pos) {
    last_ = pos + 1;
    return skipIgnored(pos + 1);
  }

  // The first 18 significant digits, scaled by the rest of the mantissa and the exponent, rounded
  // to the nearest double.
  static double magnitude(const std::string& digits, std::size_t digitsBeforePoint,
                          long long exponent, bool& overflow) {
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 0;
    const std::string significant = digits.substr(first, kSignificantDigits);
    const long long scale = static_cast<long long>(digitsBeforePoint) -
                            static_cast<long long>(first + significant.size()) + exponent;
    const std::string written = significant + "e" + std::to_string(scale);
    errno = 0;
    const double value = std::strtod(written.c_str(), nullptr);
    overflow = std::isinf(value);
    return overflow ? 0 : value;
  }

  std::string_view text_;
  std::size_t last_ = 0;  // just after the last character that belongs to the number
};

// The console's reader agrees with the reference: the same value and end, or the same fault.
// On every text, decimal or not, a value read is finite, never a negative zero, and in single
// precision exactly a single.
void check(std::string_view text, Precision precision) {
  const korv::NumberField number = korv::readNumber(text, 0, precision);
  require(number.end <= text.size());
  if (number.fault == NumberFault::None) {
    require(std::isfinite(number.value));
    require(!(number.value == 0 && std::signbit(number.value)));
    if (precision == Precision::Single) {
      require(static_cast<double>(static_cast<float>(number.value)) == number.value);
    }
  }
  const std::optional<Reading> expected = ReferenceReader(text).read(precision);
  if (!expected) return;
  require(number.fault == expected->fault);
  if (expected->fault != NumberFault::None) return;
  require(number.value == expected->value);
  require(number.end == expected->end);
}

// A line typed at a number question is accepted when only blanks follow the number.
void checkAnswer(std::string_view text) {
  const std::optional<Reading> expected = ReferenceReader(text).read(Precision::Single);
  if (!expected) return;
  const korv::LineAnswer<float> answer = korv::answerNumber(text);
  if (expected->fault != NumberFault::None) {
    const std::string_view message =
        expected->fault == NumberFault::Overflow ? "Overflow" : "Type mismatch";
    require(!answer.value && answer.fault != nullptr && answer.fault == message);
    return;
  }
  const bool accepted = text.find_first_not_of(' ', expected->end) == std::string_view::npos;
  require(answer.value.has_value() == accepted);
  if (accepted) require(static_cast<double>(*answer.value) == expected->value);
  if (!accepted) require(answer.fault == nullptr);
}

// Characters that mean something to a number; the fuzzer finds the rest on its own.
constexpr std::string_view kNumberCharacters = "0123456789000.+-eEdD \t\n\r!#%&,x";

}  // namespace

// The first byte says whether the rest is taken as it is or as indices into the characters that
// make up numbers, which reach long and unusual numbers sooner.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] % 2 == 1) {
    for (char& c : text)
      c = kNumberCharacters[static_cast<std::uint8_t>(c) % kNumberCharacters.size()];
  }
  check(text, Precision::Single);
  check(text, Precision::Double);
  checkAnswer(text);
  return 0;
}
