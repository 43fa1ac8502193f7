#include "lane/Rack.h"

#include <array>
#include <cstdint>

#include "game/state/GameState.h"
#include "lane/Lane.h"

namespace korv {

namespace {

// Pins and cursor moves (28 right, 29 left, 31 down), printed from row 17, column 39: the
// triangle's back row in column 39, its head pin at row 20, column 36.
constexpr std::array<std::uint8_t, 31> RackCodes = {
    234, 31, 29,  29, 234, 31, 29,  29, 234, 28, 234, 31, 29,  29, 29, 29,
    234, 28, 234, 31, 29,  29, 234, 28, 234, 31, 29,  29, 234, 31, 234};

}  // namespace

void drawRack() {
  screen().setColour(kBrightWhite);
  screen().placeCursor(17, kLaneLastCol);
  for (std::uint8_t code : RackCodes) screen().printText(TextScreen::charString(code), false);
}

}  // namespace korv
