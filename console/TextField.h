#pragma once

#include <cstddef>
#include <string_view>

#include "console/Text.h"

namespace korv {

struct TextField {
  Text text;
  std::size_t end = 0;  // just after the field (after its closing quote, or at the comma)
};

// Reads the text field that starts at `from`: blanks, tabs and line feeds skipped; then either
// everything between double quotes (the closing one may be missing), kept exactly, or everything
// up to the first comma with its trailing blanks removed.
TextField readTextField(std::string_view line, std::size_t from);

}  // namespace korv
