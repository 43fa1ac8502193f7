#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The fonts the binary carries, written into it at build time from the installed font packages.
namespace korv::pc::font_data {

inline constexpr std::size_t kEightByEightBytes = 8 * 256;

// SDL2_gfx's 8 x 8 font: 8 rows for each code page 437 code, in code order.
std::span<const std::uint8_t, kEightByEightBytes> eightByEight();

// console-setup's 8 x 16 VGA fonts as PSF files, the most wanted first.
std::span<const std::span<const std::uint8_t>> eightBySixteen();

}  // namespace korv::pc::font_data
