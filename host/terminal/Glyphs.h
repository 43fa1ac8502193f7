#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace korv::terminal {

// The terminal text of each code-page-437 code, for cells one or two terminal columns wide.
class Glyphs {
 public:
  Glyphs();
  // The UTF-8 text of the code's glyph, one terminal column.
  const std::string& narrow(std::uint8_t code) const { return narrow_[code]; }
  // Two terminal columns: a horizontal stroke or a block continues into the second column,
  // every other glyph is followed by a blank.
  const std::string& wide(std::uint8_t code) const { return wide_[code]; }

 private:
  std::array<std::string, 256> narrow_;
  std::array<std::string, 256> wide_;
};

}  // namespace korv::terminal
