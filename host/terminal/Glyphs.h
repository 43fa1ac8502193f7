#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "host/terminal/Capabilities.h"

namespace korv::terminal {

// The terminal text of each code-page-437 code, for cells one or two terminal columns wide, in
// the locale's character set: UTF-8 shows every glyph; Latin-1 the glyphs it has and the nearest
// plain character for the rest; ASCII only plain characters (rules as "-" and "|", the pin as
// "i").
class Glyphs {
 public:
  explicit Glyphs(Charset charset = Charset::Utf8);
  // The text of the code's glyph, one terminal column.
  const std::string& narrow(std::uint8_t code) const { return narrow_[code]; }
  // Two terminal columns: a horizontal stroke or a block continues into the second column,
  // every other glyph is followed by a blank.
  const std::string& wide(std::uint8_t code) const { return wide_[code]; }

 private:
  std::array<std::string, 256> narrow_;
  std::array<std::string, 256> wide_;
};

// The plain ASCII character nearest to the glyph of a code-page-437 code.
char asciiOf(std::uint8_t code);

}  // namespace korv::terminal
