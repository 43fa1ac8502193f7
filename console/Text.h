#pragma once

#include <cstddef>
#include <string>

namespace korv {

// A text of the console: bytes of code page 437, compared byte for byte.
using Text = std::string;

// The longest text the console holds.
inline constexpr std::size_t kMaxTextLength = 32767;

// The text operations the game applies to what it reads.
int firstCode(const Text& text);
double numberValue(const Text& text);
Text leftPart(const Text& text, int count);
int textLength(const Text& text);
bool textEquals(const Text& a, const Text& b);

}  // namespace korv
