/*
 * Turns window pixels back into character codes and palette numbers. A cell's output pixels are
 * first reduced to one palette number per frame pixel, then to a 64-bit mask of one colour, which
 * is looked up in a table built from the font on first use. The cell's rectangle and its reading
 * use the same layout, so pixels fetched for the one cover what the other asks for.
 */
#include "tools/xscreen/CellReader.h"

#include <array>
#include <unordered_map>

#include "host/pc/Glyphs.h"

namespace korv::xscreen {

namespace {

using Bitmap = std::uint64_t;  // a glyph's 8 x 8 pixels, row by row from the top bit

Bitmap bitmapOf(const pc::Glyph8x8& glyph) {
  Bitmap bits = 0;
  for (std::uint8_t row : glyph.rows) bits = (bits << 8) | row;
  return bits;
}

// The order in which codes are preferred where glyphs look alike (a blank is 0, 32 and 255):
// printable ASCII first, then the rest of the upper half, then the control codes.
int preference(int code) {
  // The three ranges map to separate ranks, so no two codes tie: 32 gives 0, 126 gives 94, 127
  // gives 95, 255 gives 223, 0 gives 224 and 31 gives 255.
  if (code >= 32 && code < 127) return code - 32;
  if (code >= 127) return 95 + code - 127;
  return 224 + code;
}

// Every glyph's bitmap, to the code preferred for it.
const std::unordered_map<Bitmap, std::uint8_t>& codesByBitmap() {
  static const auto codes = [] {
    std::unordered_map<Bitmap, std::uint8_t> byBitmap;
    for (int code = 0; code < 256; ++code) {
      const Bitmap bits = bitmapOf(pc::glyph8x8(static_cast<std::uint8_t>(code)));
      const auto found = byBitmap.find(bits);
      if (found == byBitmap.end() || preference(code) < preference(found->second)) {
        byBitmap[bits] = static_cast<std::uint8_t>(code);
      }
    }
    return byBitmap;
  }();
  return codes;
}

std::optional<std::uint8_t> codeOf(Bitmap bits) {
  const auto found = codesByBitmap().find(bits);
  if (found == codesByBitmap().end()) return std::nullopt;
  return found->second;
}

}  // namespace

std::optional<int> paletteIndex(pc::Rgb rgb) {
  for (std::size_t i = 0; i < pc::kPalette.size(); ++i) {
    if (pc::kPalette[i] == rgb) return static_cast<int>(i);
  }
  return std::nullopt;
}

CellReader::CellReader(int drawableWidth, int drawableHeight)
    : frame_(window::frameSizeFor(40)),
      layout_(window::FrameLayout::fit(frame_, drawableWidth, drawableHeight)) {}

CellReader::Rect CellReader::cellsRect(int row, int col, int rows, int cols) const {
  const int top = layout_.firstRowOf((row - 1) * frame_.cellHeight);
  // The bottom is where the next cell row starts, not a multiple of the scale, because line
  // positions come from firstRowOf while columns scale evenly.
  const int bottom = layout_.firstRowOf((row - 1 + rows) * frame_.cellHeight);
  return {layout_.x + (col - 1) * frame_.cellWidth * layout_.scale, layout_.y + top,
          cols * frame_.cellWidth * layout_.scale, bottom - top};
}

ReadCell CellReader::read(int row, int col, const PixelAt& pixelAt) const {
  std::array<int, 64> colours{};
  for (int line = 0; line < frame_.cellHeight; ++line) {
    const int frameY = (row - 1) * frame_.cellHeight + line;
    for (int x = 0; x < frame_.cellWidth; ++x) {
      const int frameX = (col - 1) * frame_.cellWidth + x;
      const int left = layout_.x + frameX * layout_.scale;
      const int top = layout_.y + layout_.firstRowOf(frameY);
      const pc::Rgb first = pixelAt(left, top);
      for (int oy = top; oy < layout_.y + layout_.firstRowOf(frameY + 1); ++oy) {
        for (int ox = left; ox < left + layout_.scale; ++ox) {
          if (pixelAt(ox, oy) != first) return {};
        }
      }
      const std::optional<int> colour = paletteIndex(first);
      if (!colour) return {};
      // The fixed stride of 8 matches the font's bitmaps; the array holds no more than 8 lines of
      // 8.
      colours[static_cast<std::size_t>(line * 8 + x)] = *colour;
    }
  }
  const int a = colours[0];
  std::optional<int> b;
  for (int colour : colours) {
    if (colour == a) continue;
    if (b && colour != *b) return {};
    b = colour;
  }
  if (!b) return {32, -1, a, true};
  Bitmap inkedA = 0;
  // The first pixel ends in the top bit, as in bitmapOf. With just two colours present, the
  // complement is exactly the mask of b.
  for (int colour : colours) inkedA = (inkedA << 1) | (colour == a ? 1 : 0);
  const std::optional<std::uint8_t> asA = codeOf(inkedA);
  const std::optional<std::uint8_t> asB = codeOf(~inkedA);
  // Both masks can be glyphs, one the inverse of the other, so the preferred code decides which
  // colour counts as the foreground.
  if (asA && (!asB || preference(*asA) < preference(*asB))) return {*asA, a, *b, true};
  if (asB) return {*asB, *b, a, true};
  return {};
}

std::optional<int> CellReader::borderColour(const PixelAt& pixelAt) const {
  if (layout_.x == 0 && layout_.y == 0) return std::nullopt;
  return paletteIndex(pixelAt(0, 0));
}

}  // namespace korv::xscreen
