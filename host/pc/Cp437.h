#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace korv::pc {

// The Unicode character that shows a code-page-437 code, control codes included (the classic
// glyph set: 1 is a smiling face, 127 a house); code 0 shows as a blank.
char32_t glyphOf(std::uint8_t code);

// The code-page-437 code of a typed Unicode character, if it has one.
std::optional<std::uint8_t> codeOf(char32_t ch);

// Appends ch in UTF-8.
void appendUtf8(std::string& out, char32_t ch);

}  // namespace korv::pc
