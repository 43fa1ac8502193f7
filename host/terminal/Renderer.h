#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "console/DisplayHost.h"
#include "host/terminal/Capabilities.h"
#include "host/terminal/Glyphs.h"
#include "host/terminal/Layout.h"

namespace korv::terminal {

// Shows the screen's picture in a terminal. present() sends, in one write of minimal bytes, the
// cells the picture's damage names that look different from what the terminal shows: cursor
// addressing only where the next cell is not where the terminal's cursor stands, colour changes
// only where they change, and only the sequences the terminal has. The whole terminal is painted
// only at the first present, at a mode switch, after a resize and after a return from suspension.
class Renderer : public DisplayHost {
 public:
  using Output = std::function<void(std::string_view)>;

  Renderer(Output output, TerminalSize size, const Capabilities& caps, int startWidth = 80);

  void present(const ScreenPicture& picture) override;
  // Presents the picture with changes gathered over several of its presents.
  void present(const ScreenPicture& picture, const Damage& damage);

  // The terminal has a new size: lay the grid out again and paint everything at the next present.
  void resize(TerminalSize size);
  // The terminal's contents are lost (after a suspension): paint everything at the next present.
  void repaintAll();
  // Shows the last picture presented again, for a change the terminal made (a resize, a resume).
  void presentAgain();
  // The terminal answered that it has double-width lines: the grid's rows become such lines.
  void useDoubleWidthLines();
  // The terminal is too small for the grid: it shows a request for a larger window.
  bool tooSmall() const { return layout_.tooSmall; }

 private:
  static constexpr int kUnknown = -1;
  static constexpr std::uint8_t kNoColour = 255;  // a background no cell has
  // Erasing a run of blanks (about 10 bytes with the move after it) beats writing them when more
  // terminal columns than this change.
  static constexpr int kEraseWorthCells = 10;

  // The terminal's own state, as far as this renderer has set it.
  struct TerminalState {
    int row = kUnknown;  // the terminal cursor, from 0; unknown after the last column is written
    int col = kUnknown;
    int fg = kUnknown;
    int bg = kUnknown;
    bool blink = false;
    bool cursorShown = true;
    int cursorShape = kUnknown;
  };

  void takeMode(const ScreenPicture& picture);
  void paintAll();
  void paintBorder();
  void makeGridRowsDoubleWidth();
  // The columns that terminal row y addresses.
  int lineWidth(int y) const;
  void eraseBorderPart(int row, int col, int count);
  void paintTooSmallMessage();
  void drawChangedCells(const ScreenPicture& picture, const Damage& damage, bool wholePicture);
  void drawChangedCells(std::span<const Cell> cells, int row, Damage::Span span);
  int blankRunToErase(std::span<const Cell> cells, int row, int col) const;
  void eraseCells(std::span<const Cell> cells, int row, int col, int count);
  void drawCell(int row, int col, const Cell& cell);
  void showCursor(const ShownCursor& cursor);
  void moveTo(int row, int col);
  void setColours(const Cell& cell);
  void setBackground(int colour);
  void setCursorShown(bool shown);
  bool erasesRuns() const { return caps_.erasesInColour() && caps_.eraseCharacters; }

  Output output_;
  TerminalSize size_;
  Capabilities caps_;
  Glyphs glyphs_;
  int width_;
  Layout layout_;
  // What the terminal shows of each cell, which is not always the picture's cell: a blank shows
  // only its background, and cells are erased in runs. The damage alone cannot tell a changed
  // cell that looks as before (a blank whose foreground changed, a cell written back as it was,
  // a gathered aim that passed a row twice); with this such a cell costs no bytes (bench/run
  // gives the bytes of a game and of an aiming step). It is the terminal's state the bytes depend
  // on, as the cursor and colours are.
  std::array<std::array<Cell, kWidestScreen>, kScreenRows> shown_{};
  const ScreenPicture* last_ = nullptr;  // the picture of the last present
  int border_ = 0;
  bool repaintPending_ = true;  // the whole terminal is painted at the next present
  bool messageShown_ = false;   // the terminal shows the request for a larger window
  TerminalState term_;
  std::string out_;  // the bytes of the present under way
};

}  // namespace korv::terminal
