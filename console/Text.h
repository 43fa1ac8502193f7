#pragma once

#include <string>

namespace korv {

// A text of the console: bytes of code page 437, compared byte for byte.
using Text = std::string;

// The longest text the console holds.
inline constexpr std::size_t kMaxTextLength = 32767;

}  // namespace korv
