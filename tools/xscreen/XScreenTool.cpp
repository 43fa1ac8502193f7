// korv_xscreen: reads the game's window on the X display named by DISPLAY back as the cells of the
// game's picture, for the end-to-end tests. Every cell is checked pixel by pixel against the glyph
// font and the palette; one that matches no glyph reads as "?".
//
//   korv_xscreen wait MILLISECONDS   waits for the window; prints its id
//   korv_xscreen text                the 25 rows as text (UTF-8)
//   korv_xscreen check ROW COL FG BG TEXT
//                                    exit 0 when TEXT stands there exactly, in FG on BG
//   korv_xscreen border              the border's colour, or "none"
//   korv_xscreen size                the window's width and height
//   korv_xscreen close               asks the window to close, as a window manager would
//
// Exit status 2 when there is no window titled Korvellandrix.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/pc/Cp437.h"
#include "tools/xscreen/XWindow.h"

namespace {

using korv::xscreen::ReadCell;
using korv::xscreen::XWindow;

constexpr const char* kTitle = "Korvellandrix";
constexpr int kRows = 25;
constexpr int kColumns = 40;
constexpr int kNoWindow = 2;

std::string shown(const ReadCell& cell) {
  if (!cell.exact) return "?";
  std::string utf8;
  korv::pc::appendUtf8(utf8,
                       cell.code == 0 || cell.code == 255 ? U' ' : korv::pc::glyphOf(cell.code));
  return utf8;
}

int printText(const XWindow& window) {
  const std::vector<ReadCell> cells = window.cells(1, 1, kRows, kColumns);
  if (cells.empty()) return kNoWindow;
  for (int row = 0; row < kRows; ++row) {
    std::string line;
    for (int col = 0; col < kColumns; ++col) line += shown(cells[row * kColumns + col]);
    std::printf("%s\n", line.c_str());
  }
  return 0;
}

// A blank shows only its background, so only that is compared.
bool same(const ReadCell& read, std::uint8_t code, int fg, int bg) {
  const bool blank = code == ' ' || code == 0 || code == 255;
  if (!read.exact || read.bg != bg) return false;
  if (blank) return read.fg == -1 || (read.code == ' ' && read.fg == fg);
  return read.code == code && read.fg == fg;
}

int check(const XWindow& window, int row, int col, int fg, int bg, std::string_view text) {
  const int count = static_cast<int>(text.size());
  const std::vector<ReadCell> cells = window.cells(row, col, 1, count);
  if (cells.empty()) return kNoWindow;
  bool all = true;
  std::string read;
  for (int i = 0; i < count; ++i) {
    const ReadCell& cell = cells[static_cast<std::size_t>(i)];
    all = all && same(cell, static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]), fg, bg);
    read += shown(cell);
  }
  if (!all) {
    std::printf("read \"%s\":", read.c_str());
    for (const ReadCell& cell : cells) std::printf(" %d/%d/%d", cell.code, cell.fg, cell.bg);
    std::printf("\n");
  }
  return all ? 0 : 1;
}

int usage() {
  std::fprintf(
      stderr,
      "usage: korv_xscreen wait MS | text | check ROW COL FG BG TEXT | border | size | close\n");
  return 64;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string_view command = argv[1];
  const int waitMillis = command == "wait" && argc == 3 ? std::atoi(argv[2]) : 0;
  const auto window = XWindow::find("", kTitle, std::chrono::milliseconds(waitMillis));
  if (!window) return kNoWindow;
  if (command == "wait") {
    std::printf("%lu\n", window->id());
    return 0;
  }
  if (command == "text") return printText(*window);
  if (command == "check" && argc == 7) {
    return check(*window, std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                 std::atoi(argv[5]), argv[6]);
  }
  if (command == "border") {
    const auto colour = window->borderColour();
    std::printf("%s\n", colour ? std::to_string(*colour).c_str() : "none");
    return 0;
  }
  if (command == "size") {
    int width = 0;
    int height = 0;
    if (!window->size(width, height)) return kNoWindow;
    std::printf("%d %d\n", width, height);
    return 0;
  }
  if (command == "close") {
    window->close();
    return 0;
  }
  return usage();
}
