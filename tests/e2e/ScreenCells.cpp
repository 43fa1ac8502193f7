// Reads an X screenshot (xwd's format) of a terminal window and prints, for each character cell
// of the window, "#" where the cell holds ink (pixels of more than one colour) and "." where it is
// one colour: a picture of where glyphs stand, for telling wide glyphs from narrow ones.
// Usage: korv_screen_cells FILE.xwd X Y WIDTH HEIGHT COLS ROWS   (the window's place in the shot)

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kHeaderFields = 25;

std::uint32_t bigEndian(const std::vector<unsigned char>& data, std::size_t at) {
  return (std::uint32_t{data[at]} << 24) | (std::uint32_t{data[at + 1]} << 16) |
         (std::uint32_t{data[at + 2]} << 8) | std::uint32_t{data[at + 3]};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 8) {
    std::fprintf(stderr, "usage: %s FILE.xwd X Y WIDTH HEIGHT COLS ROWS\n", argv[0]);
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  const std::vector<unsigned char> data{std::istreambuf_iterator<char>(file), {}};
  if (data.size() < kHeaderFields * 4) return 2;
  const auto field = [&data](std::size_t i) { return bigEndian(data, 4 * i); };
  const std::uint32_t headerSize = field(0);
  const std::uint32_t width = field(4);
  const std::uint32_t height = field(5);
  const std::uint32_t bitsPerPixel = field(11);
  const std::uint32_t bytesPerLine = field(12);
  const std::uint32_t colours = field(19);
  const std::size_t pixels = headerSize + 12 * std::size_t{colours};
  if (bitsPerPixel != 32 || data.size() < pixels + std::size_t{bytesPerLine} * height) return 2;
  const auto pixel = [&](std::uint32_t x, std::uint32_t y) {
    const std::size_t at = pixels + std::size_t{y} * bytesPerLine + 4 * std::size_t{x};
    return (std::uint32_t{data[at]} | std::uint32_t{data[at + 1]} << 8 |
            std::uint32_t{data[at + 2]} << 16);
  };
  const int left = std::atoi(argv[2]);
  const int top = std::atoi(argv[3]);
  const int areaWidth = std::atoi(argv[4]);
  const int areaHeight = std::atoi(argv[5]);
  const int cols = std::atoi(argv[6]);
  const int rows = std::atoi(argv[7]);
  if (cols <= 0 || rows <= 0 || left + areaWidth > static_cast<int>(width) ||
      top + areaHeight > static_cast<int>(height)) {
    return 2;
  }
  for (int row = 0; row < rows; ++row) {
    std::string line;
    for (int col = 0; col < cols; ++col) {
      std::set<std::uint32_t> seen;
      for (int y = top + row * areaHeight / rows; y < top + (row + 1) * areaHeight / rows; ++y) {
        for (int x = left + col * areaWidth / cols; x < left + (col + 1) * areaWidth / cols; ++x) {
          seen.insert(pixel(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)));
        }
      }
      line += seen.size() > 1 ? '#' : '.';
    }
    std::printf("%s\n", line.c_str());
  }
  return 0;
}
