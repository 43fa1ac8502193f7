# Writes the glyph fonts into a C++ source, so that the binary carries them (run with cmake -P):
#   FONT_8X8   SDL2_gfx's font header: 256 glyphs of 8 rows in code page 437 order
#   FONTS_8X16 console PSF fonts (gzip'd), most wanted first, separated by "|"; they stay whole,
#              and host/pc/Glyphs.cpp picks each code's glyph by the fonts' Unicode tables
#   OUTPUT     the source to write
cmake_minimum_required(VERSION 3.25)

# Hex digit pairs as C++ byte literals, sixteen to a line.
function(korv_byte_lines hex out)
  string(REGEX REPLACE "([0-9a-fA-F][0-9a-fA-F])" "0x\\1," bytes "${hex}")
  string(REPEAT "0x..," 16 line)
  string(REGEX REPLACE "(${line})" "\\1\n" bytes "${bytes}")
  set(${out} "${bytes}" PARENT_SCOPE)
endfunction()

# The header holds each byte as "0x12," followed by its bits in a comment; the comments above each
# glyph also name its code in hex, so only literals followed by a comma count.
file(READ "${FONT_8X8}" header)
string(FIND "${header}" "{" start)
string(SUBSTRING "${header}" ${start} -1 header)
string(REGEX MATCHALL "0x[0-9a-fA-F][0-9a-fA-F]," literals "${header}")
list(LENGTH literals count)
if(NOT count EQUAL 2048)
  message(FATAL_ERROR "${FONT_8X8}: ${count} bytes where 256 glyphs of 8 rows were expected")
endif()
string(REPLACE "0x" "" hex "${literals}")
string(REPLACE "," "" hex "${hex}")
string(REPLACE ";" "" hex "${hex}")
korv_byte_lines("${hex}" eight_by_eight)

string(REPLACE "|" ";" fonts "${FONTS_8X16}")
set(psf_arrays "")
set(psf_names "")
set(index 0)
get_filename_component(scratch "${OUTPUT}" DIRECTORY)
foreach(font IN LISTS fonts)
  set(plain "${scratch}/font${index}.psf")
  execute_process(COMMAND gzip -dc "${font}" OUTPUT_FILE "${plain}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${font}: cannot be decompressed")
  endif()
  file(READ "${plain}" hex HEX)
  file(REMOVE "${plain}")
  korv_byte_lines("${hex}" bytes)
  string(APPEND psf_arrays "// ${font}\nconstexpr std::uint8_t kPsf${index}[] = {\n${bytes}\n};\n")
  string(APPEND psf_names "kPsf${index}, ")
  math(EXPR index "${index} + 1")
endforeach()

file(CONFIGURE OUTPUT "${OUTPUT}" @ONLY CONTENT [=[
// Written at build time by cmake/FontData.cmake; not to be edited.
#include "host/pc/FontData.h"

#include <array>

namespace korv::pc::font_data {

namespace {

// @FONT_8X8@
constexpr std::array<std::uint8_t, kEightByEightBytes> kEightByEight = {
@eight_by_eight@
};

@psf_arrays@
constexpr std::array<std::span<const std::uint8_t>, @index@> kPsfs = {@psf_names@};

}  // namespace

std::span<const std::uint8_t, kEightByEightBytes> eightByEight() {
  return kEightByEight;
}

std::span<const std::span<const std::uint8_t>> eightBySixteen() {
  return kPsfs;
}

}  // namespace korv::pc::font_data
]=])
