#pragma once

#include <optional>
#include <string_view>

#include "console/Text.h"

namespace korv {

// What a line typed at a question comes to: the value of its field, or a refusal. A refused
// line may carry the number's fault ("Overflow", "Type mismatch"), shown before
// "Redo from start".
template <class Value>
struct LineAnswer {
  std::optional<Value> value;
  const char* fault = nullptr;
};

// The answer to inputNumber: one number, nothing but blanks after it.
LineAnswer<float> answerNumber(std::string_view line);
// The answer to inputLine: one text field, nothing but blanks after it.
LineAnswer<Text> answerText(std::string_view line);

}  // namespace korv
