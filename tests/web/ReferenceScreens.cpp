// What the page must show, from the same game on the fake hosts, for the browser tests to compare
// the canvas with: the screen's cells, border and cursor as JSON on standard output.
//   korv_web_reference font                    the 8 x 8 glyphs the game carries and the palette
//   korv_web_reference title                   the title with the speed question waiting
//   korv_web_reference game SPEED NAME ROW...  one bowler's game, each ball released on its row,
//                                              ended with N at the play-again question
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/pc/Glyphs.h"
#include "host/pc/Palette.h"
#include "tests/game/GameRig.h"

namespace {

using korv::testing::GameRig;

void printScreen(const GameRig& rig) {
  const korv::ShownCursor& cursor = rig.display.cursor();
  std::printf(
      "{\"border\":%d,\"cursor\":{\"row\":%d,\"col\":%d,\"visible\":%s,\"halfBlock\":%s},"
      "\"rows\":[",
      rig.display.border(), cursor.row, cursor.col, cursor.visible ? "true" : "false",
      cursor.shape == korv::CursorShape::HalfBlock ? "true" : "false");
  for (int row = 1; row <= korv::kScreenRows; ++row) {
    std::printf("%s[", row > 1 ? "," : "");
    for (int col = 1; col <= rig.display.width(); ++col) {
      const korv::Cell& cell = rig.display.at(row, col);
      std::printf("%s[%d,%d,%d,%d]", col > 1 ? "," : "", cell.code, cell.fg, cell.bg,
                  cell.blink ? 1 : 0);
    }
    std::printf("]");
  }
  std::printf("]}\n");
}

void printFont() {
  std::printf("{\"glyphs\":[");
  for (std::size_t code = 0; code < korv::pc::kCodes; ++code) {
    std::printf("%s[", code > 0 ? "," : "");
    const auto& rows = korv::pc::glyph8x8(static_cast<std::uint8_t>(code)).rows;
    for (std::size_t row = 0; row < rows.size(); ++row) {
      std::printf("%s%d", row > 0 ? "," : "", rows[row]);
    }
    std::printf("]");
  }
  std::printf("],\"palette\":[");
  for (std::size_t colour = 0; colour < korv::pc::kPalette.size(); ++colour) {
    const korv::pc::Rgb& rgb = korv::pc::kPalette[colour];
    std::printf("%s[%d,%d,%d]", colour > 0 ? "," : "", rgb.r, rgb.g, rgb.b);
  }
  std::printf("]}\n");
}

int usage() {
  std::fprintf(stderr, "usage: korv_web_reference font | title | game SPEED NAME ROW...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "font") {
    printFont();
    return EXIT_SUCCESS;
  }
  GameRig rig;
  if (args.size() == 1 && args[0] == "title") {
    // The script ends at the speed question: the program waits there for a key it never gets.
    try {
      rig.runProgram();
    } catch (const korv::testing::ScriptEnded&) {
    }
  } else if (args.size() >= 3 && args[0] == "game") {
    rig.answerSetup(std::stof(args[1]), {args[2]});
    for (std::size_t i = 3; i < args.size(); ++i) rig.releaseAtRow(std::stoi(args[i]));
    rig.answerPlayAgain('N');
    rig.runProgram();
  } else {
    return usage();
  }
  printScreen(rig);
  return EXIT_SUCCESS;
}
