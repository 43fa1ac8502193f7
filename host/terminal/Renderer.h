#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "console/DisplayHost.h"
#include "host/terminal/ColourParameters.h"
#include "host/terminal/Glyphs.h"
#include "host/terminal/Layout.h"

namespace korv::terminal {

// Mirrors the text screen in a terminal. Changes collect in a model of the grid; present() sends
// the difference between the model and what the terminal shows in one write of minimal bytes:
// cursor addressing only where the next cell is not where the terminal's cursor stands, colour
// changes only where they change. The whole terminal is painted only at the first present, after
// a resize and after a return from suspension.
class Renderer : public DisplayHost {
 public:
  using Output = std::function<void(std::string_view)>;

  Renderer(Output output, TerminalSize size, ColourDepth depth, int startWidth = 80);

  void modeChanged(int width) override;
  void cellChanged(int row, int col, const Cell& cell) override;
  void rowsBlanked(int first, int last, const Cell& blank) override;
  void scrolledUp(const Cell& blank) override;
  void cursorChanged(int row, int col, bool visible, CursorShape shape) override;
  void borderChanged(int colour) override;
  void bell() override;
  void present() override;

  // The terminal has a new size: lay the grid out again and paint everything at the next present.
  void resize(TerminalSize size);
  // The terminal's contents are lost (after a suspension): paint everything at the next present.
  void repaintAll();

  const Layout& layout() const { return layout_; }

 private:
  static constexpr int kUnknown = -1;
  static constexpr std::uint8_t kNoColour = 255;  // a background no cell has
  // Erasing a run of blanks (about 10 bytes with the move after it) beats writing them when more
  // terminal columns than this change.
  static constexpr int kEraseWorthCells = 10;

  struct Cursor {
    int row = 1;
    int col = 1;
    bool visible = false;
    CursorShape shape = CursorShape::Underline;
  };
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

  void paintAll();
  void paintBorder();
  void paintTooSmallMessage();
  void drawChangedCells();
  int blankRunToErase(int row, int col) const;
  void eraseCells(int row, int col, int count);
  void drawCell(int row, int col, const Cell& cell);
  void showCursor();
  void moveTo(int row, int col);
  void setColours(const Cell& cell);
  void setBackground(int colour);
  void setCursorShown(bool shown);

  Output output_;
  TerminalSize size_;
  ColourDepth depth_;
  Glyphs glyphs_;
  int width_;
  Layout layout_;
  std::array<std::array<Cell, 80>, kScreenRows> model_{};
  std::array<std::array<Cell, 80>, kScreenRows> shown_{};  // what the terminal shows of each cell
  Cursor cursor_;
  int border_ = 0;
  bool borderStale_ = false;    // the border changed since the last present
  bool bellPending_ = false;    // the bell sounds at the next present
  bool repaintPending_ = true;  // the whole terminal is painted at the next present
  bool messageShown_ = false;   // the terminal shows the request for a larger window
  TerminalState term_;
  std::string out_;  // the bytes of the present under way
};

}  // namespace korv::terminal
