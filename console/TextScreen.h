#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "console/DisplayHost.h"
#include "console/Text.h"

namespace korv {

// A cursor position. col may be width + 1: the pending position after a write into the last
// column, shown in the last column, where the next glyph first performs a newline.
struct CursorPos {
  int row = 1;
  int col = 1;
  friend bool operator==(const CursorPos&, const CursorPos&) = default;
};

// The character screen the game draws on and reads back. The game keeps no copy of what it draws:
// these output rules are part of its logic (the pin rack is drawn with cursor-movement codes and
// pins are found by reading cells back). Every game-facing operation reaches the display before
// it returns; argument errors are ConsoleError 5.
class TextScreen {
 public:
  static constexpr int kMaxWidth = kWidestScreen;

  explicit TextScreen(DisplayHost& display, DisplayStart start = {});

  // --- operations of the game ---
  void setTextMode40();
  void hideKeyLine();
  void setColour(std::optional<int> fg, std::optional<int> bg = std::nullopt,
                 std::optional<int> border = std::nullopt);
  void placeCursor(std::optional<int> row, std::optional<int> col = std::nullopt,
                   std::optional<int> cursorVisible = std::nullopt);
  void clearScreen();
  void printText(std::string_view text, bool endLine);
  void printNumber(float value, bool endLine);
  void printSpaces(int n);  // n is taken as a 16-bit integer, then modulo the width
  int charAt(int row, int col) const;
  static Text charString(int code);
  static Text concat(const Text& first, const Text& second);

  // --- primitives for the rest of the console (line input, the fatal report) ---
  // These do not present; the caller ends its operation with present().
  void putChar(std::uint8_t code);   // the character rule, control codes included
  void putGlyph(std::uint8_t code);  // the character rule with every code shown as a glyph
  void newline();
  void bell();
  void moveCursor(CursorPos pos);  // unchecked; col may be the pending position
  // Shows the cursor with a shape whatever the cursor-visible flag says (line input's wait), or,
  // with nullopt, shows or hides it again by the flag.
  void showInputCursor(std::optional<CursorShape> shape);
  void present();
  // Restores the display as it was at program start (the end of the program).
  void restoreAtEnd();
  // Reserves row 25 for the function-key line. The game never does; hideKeyLine undoes it.
  void reserveKeyLine();

  // --- state ---
  int width() const { return picture_.width(); }
  CursorPos cursor() const { return cursor_; }
  const Cell& cell(int row, int col) const { return picture_.cell(row, col); }
  // The picture every display reads.
  const ScreenPicture& picture() const { return picture_; }
  int foreground() const { return fg_; }
  int background() const { return bg_; }
  int border() const { return picture_.border(); }
  bool cursorVisible() const { return cursorVisible_; }
  bool keyLineShown() const { return keyLineOn_; }
  // The cursor as the display is told to show it.
  ShownCursor shownCursor() const;
  // How many times rows 1-24 have scrolled, so that a caller can follow text that moved up.
  std::uint64_t scrollCount() const { return scrolls_; }

 private:
  DisplayHost& display_;
  DisplayStart start_;
  ScreenPicture picture_;
  CursorPos cursor_;
  int fg_ = 7;
  int bg_ = 0;
  bool keyLineOn_ = false;      // row 25 reserved for the function-key line
  bool cursorVisible_ = false;  // set by placeCursor's third argument (and at the program's end)
  std::optional<CursorShape> inputCursor_;  // line input shows its cursor whatever the flag says
  bool scrollAtFirstOperation_ = false;     // the display's cursor started on row 25
  std::uint64_t scrolls_ = 0;

  void beginOperation();
  void printItem(std::string_view item, bool endLine);
  void writeGlyph(std::uint8_t code);
  bool performControl(std::uint8_t code);
  void tab();
  void cursorRight();
  void cursorLeft();
  void cursorUp();
  void cursorDown();
  void scrollWindow();
  void blankRows(int first, int last);
  void selectMode(int width);
  Cell currentColours(std::uint8_t code) const;
  bool atPending() const { return cursor_.col == width() + 1; }
};

}  // namespace korv
