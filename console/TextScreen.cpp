#include "console/TextScreen.h"

// Placeholder until the screen's rules are written.
namespace korv {
TextScreen::TextScreen(DisplayHost& display, DisplayStart start)
    : display_(display), start_(start), width_(start.width) {}
void TextScreen::setTextMode40() {}
void TextScreen::hideKeyLine() {}
void TextScreen::setColour(std::optional<int>, std::optional<int>, std::optional<int>) {}
void TextScreen::placeCursor(std::optional<int>, std::optional<int>, std::optional<int>) {}
void TextScreen::clearScreen() {}
void TextScreen::printText(std::string_view, bool) {}
void TextScreen::printNumber(float, bool) {}
void TextScreen::printSpaces(int) {}
int TextScreen::charAt(int, int) const {
  return 32;
}
Text TextScreen::charString(int code) {
  return Text(1, static_cast<char>(code));
}
Text TextScreen::concat(const Text& a, const Text& b) {
  return a + b;
}
void TextScreen::putChar(std::uint8_t) {}
void TextScreen::putGlyph(std::uint8_t) {}
void TextScreen::newline() {}
void TextScreen::bell() {}
void TextScreen::moveCursor(CursorPos pos) {
  cursor_ = pos;
}
void TextScreen::showInputCursor(std::optional<CursorShape> shape) {
  inputCursor_ = shape;
}
void TextScreen::present() {
  display_.present();
}
void TextScreen::restoreAtEnd() {}
const Cell& TextScreen::cell(int row, int col) const {
  return cells_[row - 1][col - 1];
}
}  // namespace korv
