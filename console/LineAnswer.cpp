/*
 * Judges a typed line as a single field: a reader gives the value and where it ended, and anything
 * but blanks after that refuses the line.
 */
#include "console/LineAnswer.h"

#include "console/FieldScan.h"
#include "console/NumberField.h"
#include "console/TextField.h"

namespace korv {

namespace {

const char* messageOf(NumberFault fault) {
  switch (fault) {
    case NumberFault::Overflow:
      return "Overflow";
    case NumberFault::TypeMismatch:
      return "Type mismatch";
    case NumberFault::None:
      break;
  }
  return nullptr;
}

}  // namespace

LineAnswer<float> answerNumber(std::string_view line) {
  const NumberField number = readNumber(line, 0, Precision::Single);
  // Tested before the rest of the line, so an overflowing number with other text after it is still
  // refused with its message.
  if (number.fault != NumberFault::None) return {std::nullopt, messageOf(number.fault)};
  if (!onlyBlanksFrom(line, number.end)) return {};
  return {static_cast<float>(number.value)};
}

LineAnswer<Text> answerText(std::string_view line) {
  TextField field = readTextField(line, 0);
  if (!onlyBlanksFrom(line, field.end)) return {};
  return {std::move(field.text)};
}

}  // namespace korv
