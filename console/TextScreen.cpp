#include "console/TextScreen.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>

#include "console/ConsoleError.h"
#include "console/KeyCodes.h"

namespace korv {

namespace {

constexpr int kGameWidth = 40;
constexpr int kKeyLineRow = 25;  // row 25: the function-key line when it is reserved
constexpr int kTabStop = 8;
constexpr int kMaxForeground = 31;  // 16-31: colours 0-15 blinking
constexpr int kMaxColour = 15;
constexpr int kColours = 16;
constexpr int kCellBackgrounds = 8;
constexpr int kModeForeground = 7;  // the colours a mode switch sets
constexpr int kModeBackground = 0;
constexpr int kModeBorder = 0;
// A number's significant digits: every whole number of up to 7 digits prints in full.
constexpr int kNumberDigits = 7;

void require(bool holds, const char* where) {
  if (!holds) throw illegalFunctionCall(where);
}

bool inRange(std::optional<int> value, int low, int high) {
  return !value || (*value >= low && *value <= high);
}

int displayWidth(int width) {
  return width == kGameWidth ? kGameWidth : TextScreen::kMaxWidth;
}

DisplayStart onTheGrid(DisplayStart start) {
  start.width = displayWidth(start.width);
  start.cursorRow = std::clamp(start.cursorRow, 1, kScreenRows);
  start.cursorCol = std::clamp(start.cursorCol, 1, start.width);
  return start;
}

}  // namespace

// Until the first operation the display shows what it had, its cursor included.
TextScreen::TextScreen(DisplayHost& display, DisplayStart start)
    : display_(display),
      start_(onTheGrid(start)),
      picture_(start_.width, {start_.cursorRow, start_.cursorCol, true, CursorShape::Underline}),
      cursor_{start_.cursorRow, start_.cursorCol} {
  // Row 25 is outside the text window: a program starting there continues on row 24, and the
  // window makes room for it at the first operation.
  if (cursor_.row == kKeyLineRow) {
    cursor_.row = kWindowRows;
    scrollAtFirstOperation_ = true;
  }
}

// --- operations of the game ---

void TextScreen::setTextMode40() {
  beginOperation();
  if (width() != kGameWidth) selectMode(kGameWidth);
  present();
}

void TextScreen::hideKeyLine() {
  beginOperation();
  if (keyLineOn_) {
    keyLineOn_ = false;
    blankRows(kKeyLineRow, kKeyLineRow);
  }
  present();
}

void TextScreen::setColour(std::optional<int> fg, std::optional<int> bg,
                           std::optional<int> border) {
  constexpr const char* kWhere = "setColour";
  require(fg || bg || border, kWhere);
  require(inRange(fg, 0, kMaxForeground), kWhere);
  require(inRange(bg, 0, kMaxColour), kWhere);
  require(inRange(border, 0, kMaxColour), kWhere);
  beginOperation();
  fg_ = fg.value_or(fg_);
  bg_ = bg.value_or(bg_);
  if (border) picture_.setBorder(*border);
  present();
}

void TextScreen::placeCursor(std::optional<int> row, std::optional<int> col,
                             std::optional<int> cursorVisible) {
  constexpr const char* kWhere = "placeCursor";
  require(inRange(cursorVisible, 0, 1), kWhere);
  if (cursorVisible) cursorVisible_ = *cursorVisible == 1;
  require(inRange(row, 1, keyLineOn_ ? kWindowRows : kScreenRows), kWhere);
  require(inRange(col, 1, width()), kWhere);
  beginOperation();
  cursor_ = {row.value_or(cursor_.row), col.value_or(cursor_.col)};
  present();
}

void TextScreen::clearScreen() {
  beginOperation();
  blankRows(1, keyLineOn_ ? kWindowRows : kScreenRows);
  cursor_ = {1, 1};
  present();
}

void TextScreen::printText(std::string_view text, bool endLine) {
  beginOperation();
  printItem(text, endLine);
  present();
}

void TextScreen::printNumber(float value, bool endLine) {
  // A sign cell, the digits, one blank.
  char item[32];
  item[0] = value < 0 ? '-' : ' ';
  const auto [end, failed] = std::to_chars(item + 1, item + sizeof item - 1, std::fabs(value),
                                           std::chars_format::general, kNumberDigits);
  assert(failed == std::errc());
  *end = ' ';
  beginOperation();
  printItem(std::string_view(item, static_cast<std::size_t>(end + 1 - item)), endLine);
  present();
}

void TextScreen::printSpaces(int n) {
  const int count = static_cast<std::int16_t>(n);
  beginOperation();
  // The count is taken modulo the width: a whole row's worth prints nothing, one more prints one.
  for (int i = 0; i < count % width(); ++i) writeGlyph(chr::kBlank);
  present();
}

int TextScreen::charAt(int row, int col) const {
  constexpr const char* kWhere = "charAt";
  require(row >= 1 && row <= kScreenRows, kWhere);
  require(col >= 1 && col <= width(), kWhere);
  const std::uint8_t held = cell(row, col).code;
  return held == 0 ? chr::kBlank : held;
}

Text TextScreen::charString(int code) {
  require(code >= 0 && code <= 255, "charString");
  return Text(1, static_cast<char>(code));
}

Text TextScreen::concat(const Text& first, const Text& second) {
  require(first.size() + second.size() <= kMaxTextLength, "concat");
  return first + second;
}

// --- primitives ---

void TextScreen::putChar(std::uint8_t code) {
  beginOperation();
  if (!performControl(code)) writeGlyph(code);
}

void TextScreen::putGlyph(std::uint8_t code) {
  beginOperation();
  writeGlyph(code);
}

void TextScreen::newline() {
  beginOperation();
  cursor_.col = 1;
  if (cursor_.row < kWindowRows) {
    ++cursor_.row;
    return;
  }
  scrollWindow();
  cursor_.row = kWindowRows;
}

void TextScreen::bell() {
  beginOperation();
  picture_.ringBell();
}

void TextScreen::moveCursor(CursorPos pos) {
  assert(pos.row >= 1 && pos.row <= kScreenRows && pos.col >= 1 && pos.col <= width() + 1);
  beginOperation();
  cursor_ = pos;
}

void TextScreen::showInputCursor(std::optional<CursorShape> shape) {
  beginOperation();
  inputCursor_ = shape;
}

void TextScreen::present() {
  picture_.showCursor(shownCursor());
  display_.present(picture_);
  picture_.presented();
}

void TextScreen::restoreAtEnd() {
  if (width() != start_.width) selectMode(start_.width);
  keyLineOn_ = false;
  // The program is over: the cursor is shown again as the display had it at the start.
  cursorVisible_ = true;
  inputCursor_.reset();
  picture_.showCursor(shownCursor());
  display_.presentAtEnd(picture_);
  picture_.presented();
}

void TextScreen::reserveKeyLine() {
  keyLineOn_ = true;
}

ShownCursor TextScreen::shownCursor() const {
  return {cursor_.row, std::min(cursor_.col, width()), inputCursor_ || cursorVisible_,
          inputCursor_.value_or(CursorShape::Underline)};
}

// --- the rules ---

void TextScreen::beginOperation() {
  if (!scrollAtFirstOperation_) return;
  scrollAtFirstOperation_ = false;
  scrollWindow();
}

// A print item moves to the next row first when it does not fit in what is left of this one.
void TextScreen::printItem(std::string_view item, bool endLine) {
  const std::size_t cellsLeft = static_cast<std::size_t>(width() - cursor_.col + 1);
  if (item.size() > cellsLeft && cursor_.col != 1) newline();
  for (char c : item) putChar(static_cast<std::uint8_t>(c));
  if (endLine) newline();
}

// The wrap is deferred: a glyph written into the last column leaves the cursor at the pending
// position, and only the next glyph moves to the next row.
void TextScreen::writeGlyph(std::uint8_t code) {
  if (atPending()) newline();
  picture_.write(cursor_.row, cursor_.col, currentColours(code));
  ++cursor_.col;
}

bool TextScreen::performControl(std::uint8_t code) {
  switch (code) {
    case chr::kBell:
      picture_.ringBell();
      return true;
    case chr::kTab:
      tab();
      return true;
    case chr::kLineFeed:
    case chr::kEnter:
      newline();
      return true;
    case chr::kHome:
      cursor_ = {1, 1};
      return true;
    case chr::kFormFeed:
      blankRows(1, kWindowRows);
      cursor_ = {1, 1};
      return true;
    case chr::kCursorRight:
      cursorRight();
      return true;
    case chr::kCursorLeft:
      cursorLeft();
      return true;
    case chr::kCursorUp:
      cursorUp();
      return true;
    case chr::kCursorDown:
      cursorDown();
      return true;
    default:
      return false;
  }
}

void TextScreen::tab() {
  do {
    writeGlyph(chr::kBlank);
  } while (!atPending() && (cursor_.col - 1) % kTabStop != 0);
}

// Rows 24 and 25 have no next row to move on to.
void TextScreen::cursorRight() {
  if (cursor_.col < width()) {
    ++cursor_.col;
  } else if (cursor_.row < kWindowRows) {
    cursor_ = {cursor_.row + 1, 1};
  }
}

// Row 1 has no previous row, and row 25 is not below the window.
void TextScreen::cursorLeft() {
  if (cursor_.col > width()) {
    cursor_.col = width();
  } else if (cursor_.col > 1) {
    --cursor_.col;
  } else if (cursor_.row > 1 && cursor_.row != kKeyLineRow) {
    cursor_ = {cursor_.row - 1, width()};
  }
}

void TextScreen::cursorUp() {
  if (cursor_.row > 1 && cursor_.row != kKeyLineRow) --cursor_.row;
}

void TextScreen::cursorDown() {
  if (cursor_.row < kWindowRows) ++cursor_.row;
}

// Rows 1-24 move up one row; row 25 is outside the window and stays.
void TextScreen::scrollWindow() {
  picture_.scrollUp(currentColours(chr::kBlank));
  ++scrolls_;
}

void TextScreen::blankRows(int first, int last) {
  picture_.blankRows(first, last, currentColours(chr::kBlank));
}

// A mode switch clears all 25 rows in the mode's own colours.
void TextScreen::selectMode(int width) {
  fg_ = kModeForeground;
  bg_ = kModeBackground;
  picture_.selectMode(width, currentColours(chr::kBlank));
  picture_.setBorder(kModeBorder);
  cursor_ = {1, 1};
}

Cell TextScreen::currentColours(std::uint8_t code) const {
  return {code, static_cast<std::uint8_t>(fg_ % kColours),
          static_cast<std::uint8_t>(bg_ % kCellBackgrounds), fg_ >= kColours};
}

}  // namespace korv
