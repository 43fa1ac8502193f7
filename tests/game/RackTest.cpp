/*
 * Draws the rack on a one-bowler lane and compares the screen, cell by cell, with a fixed set of
 * positions.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "lane/Rack.h"
#include "tests/game/GameRig.h"

namespace korv::testing {
namespace {

// Each pair is row, then column. Column 36 holds one pin, 37 two, 38 three and 39 four, two rows
// apart within a column.
const std::set<std::pair<int, int>> kPinCells = {{17, 39}, {18, 38}, {19, 37}, {19, 39}, {20, 36},
                                                 {20, 38}, {21, 37}, {21, 39}, {22, 38}, {23, 39}};

// The ten pin cells hold 234 in white on the lane's colour, and nothing else on the lane changes.
TEST(Rack, DrawsExactlyTheTenPins) {
  GameRig rig;
  rig.startLane({"AL"});
  // The second pass draws over a rack that already stands, so repeating the call must leave the
  // same picture.
  for (int pass = 1; pass <= 2; ++pass) {
    SCOPED_TRACE(pass);
    drawRack();
    for (int row = 16; row <= 24; ++row) {
      for (int col = 1; col <= 40; ++col) {
        const Cell& cell = rig.screen.cell(row, col);
        if (kPinCells.count({row, col})) {
          EXPECT_EQ(cell.code, 234) << row << "," << col;
          EXPECT_EQ(cell.fg, 15);
          EXPECT_EQ(cell.bg, 2);
        } else {
          EXPECT_EQ(cell.code, ' ') << row << "," << col;
        }
      }
    }
    EXPECT_EQ(rig.rowText(15, 1, 39), std::string(39, static_cast<char>(196)));
    EXPECT_EQ(rig.rowText(25, 1, 39), std::string(39, static_cast<char>(196)));
  }
}

}  // namespace
}  // namespace korv::testing
