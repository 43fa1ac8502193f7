#include "console/NumberField.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

#include "console/FieldScan.h"

namespace korv {

namespace {

// Only the first digits of a decimal number count; later ones only set its magnitude.
constexpr std::size_t kSignificantDigits = 18;
// Exponents beyond any double are held here, so that adding them up cannot overflow.
constexpr long kExponentCap = 100000;
constexpr std::uint64_t kLargest16Bit = 0xFFFF;
constexpr std::uint64_t kLargest32Bit = 0xFFFFFFFF;
constexpr double kSmallestInteger = -32768;
constexpr double kLargestInteger = 32767;
constexpr double kSmallestLong = -2147483648.0;
constexpr double kLargestLong = 2147483647.0;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Inside a decimal number these are ignored wherever they stand.
bool isIgnoredInside(char c) {
  return isSkippedBeforeField(c) || c == '\r';
}

int digitValue(char c, int base) {
  int value = -1;
  if (isDigit(c)) value = c - '0';
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  return value < base ? value : -1;
}

// The result rounded to the precision asked for; beyond the largest single it overflows.
NumberField finish(double value, std::size_t end, Precision precision) {
  if (precision == Precision::Single) {
    const float single = static_cast<float>(value);
    if (std::isinf(single)) return {0, end, NumberFault::Overflow};
    value = single;
  }
  if (value == 0) value = 0;  // no negative zero
  return {value, end, NumberFault::None};
}

// The "&H", "&O" and "&" forms, from the "&". Their digits form an unsigned number; up to
// hexadecimal FFFF it reads as a 16-bit two's-complement value, beyond that as a 32-bit one.
NumberField readWholeNumber(std::string_view text, std::size_t pos, Precision precision) {
  ++pos;
  int base = 8;
  if (pos < text.size() && (text[pos] == 'H' || text[pos] == 'h')) {
    base = 16;
    ++pos;
  } else if (pos < text.size() && (text[pos] == 'O' || text[pos] == 'o')) {
    ++pos;
  }
  std::uint64_t digits = 0;
  bool tooLong = false;
  for (; pos < text.size() && digitValue(text[pos], base) >= 0; ++pos) {
    digits = digits * static_cast<std::uint64_t>(base) +
             static_cast<std::uint64_t>(digitValue(text[pos], base));
    if (digits > kLargest32Bit) {
      tooLong = true;
      digits = kLargest32Bit;
    }
  }
  if (tooLong) return {0, pos, NumberFault::Overflow};
  double value = digits <= kLargest16Bit ? static_cast<std::int16_t>(digits)
                                         : static_cast<std::int32_t>(digits);
  if (pos < text.size()) {
    const char type = text[pos];
    if (type == '%' && digits > kLargest16Bit) return {0, pos, NumberFault::TypeMismatch};
    if (type == '&') {
      if (digits > static_cast<std::uint64_t>(kLargestLong)) {
        return {0, pos, NumberFault::TypeMismatch};
      }
      value = static_cast<double>(digits);
    }
    if (type == '!' || type == '#' || type == '%' || type == '&') ++pos;
  }
  return finish(value, pos, precision);
}

// A decimal number as its significant digits and the power of ten of the last of them.
struct Decimal {
  bool negative = false;
  std::string digits;  // at most kSignificantDigits, no leading zeros
  long exponent = 0;
  bool whole = true;  // written without point or exponent
  std::size_t end = 0;
};

class DecimalReader {
 public:
  DecimalReader(std::string_view text, std::size_t pos) : text_(text), pos_(pos) {
    number_.end = pos;
  }

  Decimal read() {
    if (peek() == '+' || peek() == '-') number_.negative = take() == '-';
    readMantissa();
    readExponent();
    return number_;
  }

 private:
  // The next character that is not ignored, or 0 at the end of the text.
  char peek() {
    while (pos_ < text_.size() && isIgnoredInside(text_[pos_])) ++pos_;
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }
  char peekAfterNext() {
    const std::size_t saved = pos_++;
    const char c = peek();
    pos_ = saved;
    return c;
  }
  char take() {
    const char c = peek();
    number_.end = ++pos_;
    return c;
  }

  void readMantissa() {
    bool point = false;
    for (;;) {
      const char c = peek();
      if (c == '.' && !point) {
        point = true;
        number_.whole = false;
      } else if (!isDigit(c)) {
        return;
      } else if (number_.digits.empty() && c == '0') {
        if (point) --number_.exponent;
      } else if (number_.digits.size() < kSignificantDigits) {
        number_.digits += c;
        if (point) --number_.exponent;
      } else if (!point) {
        ++number_.exponent;
      }
      take();
    }
  }

  // The letter is part of the number only when a sign or a digit follows it.
  void readExponent() {
    const char letter = peek();
    if (letter != 'E' && letter != 'e' && letter != 'D' && letter != 'd') return;
    const char next = peekAfterNext();
    if (next != '+' && next != '-' && !isDigit(next)) return;
    take();
    number_.whole = false;
    bool negative = false;
    if (peek() == '+' || peek() == '-') negative = take() == '-';
    long value = 0;
    while (isDigit(peek())) value = std::min(value * 10 + (take() - '0'), kExponentCap);
    number_.exponent += negative ? -value : value;
  }

  std::string_view text_;
  std::size_t pos_;
  Decimal number_;
};

// Whether a "%" or "&" fits the number: whole, written so, and within its range.
bool typeFits(char type, const Decimal& number, double value) {
  if (!number.whole) return false;
  if (type == '%') return value >= kSmallestInteger && value <= kLargestInteger;
  return value >= kSmallestLong && value <= kLargestLong;
}

NumberField readDecimal(std::string_view text, std::size_t pos, Precision precision) {
  const Decimal number = DecimalReader(text, pos).read();
  double value = 0;
  bool overflow = false;
  if (!number.digits.empty()) {
    const std::string normalised = number.digits + "e" + std::to_string(number.exponent);
    const auto [ptr, ec] =
        std::from_chars(normalised.data(), normalised.data() + normalised.size(), value);
    if (ec == std::errc::result_out_of_range) {
      // Out of range either way: too large overflows, too small is quietly 0.
      const long leading = number.exponent + static_cast<long>(number.digits.size()) - 1;
      overflow = leading > 0;
      value = 0;
    }
    if (number.negative) value = -value;
  }
  std::size_t end = number.end;
  if (end < text.size()) {
    const char type = text[end];
    const bool integerType = type == '%' || type == '&';
    if (integerType && (overflow || !typeFits(type, number, value))) {
      return {0, end, NumberFault::TypeMismatch};
    }
    if (integerType || type == '!' || type == '#') ++end;
  }
  if (overflow) return {0, end, NumberFault::Overflow};
  return finish(value, end, precision);
}

}  // namespace

NumberField readNumber(std::string_view text, std::size_t from, Precision precision) {
  from = skipBeforeField(text, from);
  if (from < text.size() && text[from] == '&') return readWholeNumber(text, from, precision);
  return readDecimal(text, from, precision);
}

}  // namespace korv
