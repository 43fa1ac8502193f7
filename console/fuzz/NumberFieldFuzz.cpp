#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "console/NumberField.h"

namespace {

// The field ends inside the text, after where it started; a value read is finite, within the
// single range when single precision was asked for, and never a negative zero.
void check(std::string_view text, korv::Precision precision) {
  const korv::NumberField number = korv::readNumber(text, 0, precision);
  if (number.end > text.size()) std::abort();
  if (number.fault != korv::NumberFault::None) return;
  if (!std::isfinite(number.value)) std::abort();
  if (number.value == 0 && std::signbit(number.value)) std::abort();
  if (precision == korv::Precision::Single &&
      static_cast<double>(static_cast<float>(number.value)) != number.value) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  check(text, korv::Precision::Single);
  check(text, korv::Precision::Double);
  return 0;
}
