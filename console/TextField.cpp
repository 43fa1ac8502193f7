/*
 * Cuts one quoted or unquoted field out of a line, copying its text and reporting where it
 * stopped.
 */
#include "console/TextField.h"

#include "console/FieldScan.h"
#include "console/KeyCodes.h"

namespace korv {

TextField readTextField(std::string_view line, std::size_t from) {
  from = skipBeforeField(line, from);
  if (from < line.size() && line[from] == static_cast<char>(chr::kQuote)) {
    const std::size_t start = from + 1;
    const std::size_t close = line.find(static_cast<char>(chr::kQuote), start);
    if (close == std::string_view::npos) return {Text(line.substr(start)), line.size()};
    return {Text(line.substr(start, close - start)), close + 1};
  }
  std::size_t end = line.find(',', from);
  if (end == std::string_view::npos) end = line.size();
  // Only last moves back over the blanks while end stays on the comma: "AB  ,C" from 0 gives "AB"
  // and end 4.
  std::size_t last = end;
  while (last > from && line[last - 1] == ' ') --last;
  return {Text(line.substr(from, last - from)), end};
}

}  // namespace korv
