/*
 * Reads codes, numbers and parts out of texts, throwing console errors for arguments it cannot
 * use.
 */
#include "console/ConsoleError.h"
#include "console/NumberField.h"
#include "console/Text.h"

namespace korv {

int firstCode(const Text& text) {
  if (text.empty()) throw illegalFunctionCall("firstCode");
  // Going through unsigned char keeps codes 128 to 255 positive even where char is signed.
  return static_cast<unsigned char>(text.front());
}

double numberValue(const Text& text) {
  const NumberField number = readNumber(text, 0, Precision::Double);
  if (number.fault == NumberFault::TypeMismatch) throw typeMismatch("numberValue");
  if (number.fault == NumberFault::Overflow) throw overflowError("numberValue");
  return number.value;
}

Text leftPart(const Text& text, int count) {
  if (count < 0) throw illegalFunctionCall("leftPart");
  // substr cuts a count past the end to what is there: 5 of "AB" gives "AB".
  return text.substr(0, static_cast<std::size_t>(count));
}

int textLength(const Text& text) {
  return static_cast<int>(text.size());
}

bool textEquals(const Text& a, const Text& b) {
  return a == b;
}

}  // namespace korv
