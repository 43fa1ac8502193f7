#include "lane/Rack.h"

#include <array>
#include <cstdint>

#include "console/KeyCodes.h"
#include "game/state/GameState.h"
#include "lane/Lane.h"

namespace korv {

namespace {

constexpr std::uint8_t kPin = kPinCode;
constexpr std::uint8_t kRight = chr::kCursorRight;
constexpr std::uint8_t kLeft = chr::kCursorLeft;
constexpr std::uint8_t kDown = chr::kCursorDown;

// Pins and cursor moves, printed from row 17, column 39: the triangle's back row in column 39,
// its head pin at row 20, column 36. Each line holds the pins of one row, then the move to the
// next row.
// clang-format off
constexpr std::array<std::uint8_t, 31> kRackCodes = {
    kPin, kDown, kLeft, kLeft,                             // row 17
    kPin, kDown, kLeft, kLeft,                             // row 18
    kPin, kRight, kPin, kDown, kLeft, kLeft, kLeft, kLeft, // row 19
    kPin, kRight, kPin, kDown, kLeft, kLeft,               // row 20
    kPin, kRight, kPin, kDown, kLeft, kLeft,               // row 21
    kPin, kDown,                                           // row 22
    kPin};                                                 // row 23
// clang-format on

}  // namespace

void drawRack() {
  screen().setColour(kBrightWhite);
  screen().placeCursor(17, kLaneLastCol);
  for (std::uint8_t code : kRackCodes) screen().printText(TextScreen::charString(code), false);
}

}  // namespace korv
