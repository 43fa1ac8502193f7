/*
 * Turns a picture and its damage into terminal bytes, gathered in out_ and handed over in a single
 * output call. A present first settles mode and layout, then repaints the terminal or its border
 * if needed, draws the cells whose look differs from shown_, and places the cursor last. Two
 * records must stay in step with the bytes sent: shown_ for the cells, and term_ for the cursor,
 * colours and blink. Code that appends bytes updates them as well, or marks a value kUnknown,
 * because later steps leave out whatever the records say is already so.
 */
#include "host/terminal/Renderer.h"

#include <algorithm>
#include <string>

#include "host/terminal/ControlSequences.h"

namespace korv::terminal {

namespace {

constexpr std::string_view kEraseScreen = "\x1b[2J";
constexpr std::string_view kEraseLine = "\x1b[2K";
constexpr std::string_view kEraseToLineEnd = "\x1b[K";
constexpr std::string_view kDoubleWidthLine = "\x1b#6";
constexpr std::string_view kUnderlineCursor = "\x1b[4 q";
constexpr std::string_view kBlockCursor = "\x1b[2 q";
constexpr std::string_view kLargerWindowPlease = "Please make the window larger";

bool isBlank(std::uint8_t code) {
  return code == 32 || code == 0 || code == 255;
}

// Whether two cells look the same on the terminal: a blank shows only its background.
bool sameLook(const Cell& a, const Cell& b) {
  // Foreground and blink are ignored for two blanks, so a blank that changes only those costs no
  // bytes.
  if (isBlank(a.code) && isBlank(b.code)) return a.bg == b.bg;
  return a == b;
}

// The cursor-move sequences take a missing count as 1, so a move by one saves a byte.
std::string countParameter(int n) {
  return n == 1 ? std::string() : std::to_string(n);
}

}  // namespace

// layout_ is computed from width_, so width_ must stay declared before it. A start width other
// than 40 counts as 80.
Renderer::Renderer(Output output, TerminalSize size, const Capabilities& caps, int startWidth)
    : output_(std::move(output)),
      size_(size),
      caps_(caps),
      glyphs_(caps.charset),
      width_(startWidth == 40 ? 40 : 80),
      layout_(Layout::fit(size, width_, caps.doubleWidthLines)) {}

void Renderer::resize(TerminalSize size) {
  size_ = size;
  layout_ = Layout::fit(size_, width_, caps_.doubleWidthLines);
  // A terminal may move its cursor when its size changes, so the next move has to be an absolute
  // one.
  term_.row = term_.col = kUnknown;
  repaintPending_ = true;
}

void Renderer::useDoubleWidthLines() {
  caps_.doubleWidthLines = true;
  resize(size_);
}

void Renderer::repaintAll() {
  // The fresh state takes the cursor as shown and the colours as unknown, so the repaint sends its
  // hide and colour sequences again instead of trusting what was set before.
  term_ = TerminalState{};
  repaintPending_ = true;
}

void Renderer::presentAgain() {
  // Only a pointer to the picture is kept, so the picture must outlive its use here.
  if (last_ != nullptr) present(*last_);
}

void Renderer::present(const ScreenPicture& picture) {
  present(picture, picture.damage());
}

void Renderer::present(const ScreenPicture& picture, const Damage& damage) {
  last_ = &picture;
  out_.clear();
  // The mode comes first because the grid's width decides the layout, and with it whether the
  // terminal is too small.
  if (damage.everything) takeMode(picture);
  border_ = picture.border();
  if (layout_.tooSmall) {
    if (!messageShown_) paintTooSmallMessage();
  } else {
    // The terminal does not scroll with the picture, so a scroll may have changed any cell of it.
    const bool wholePicture = repaintPending_ || damage.scrolls > 0;
    // wholePicture is read before this point because paintAll clears repaintPending_, and the
    // cells drawn afterwards still need to know of the repaint.
    if (repaintPending_) {
      paintAll();
    } else if (damage.border) {
      paintBorder();
    }
    drawChangedCells(picture, damage, wholePicture);
    // Drawing moves the terminal's cursor about, so it is put in its place after the last cell.
    showCursor(picture.cursor());
  }
  if (damage.bells > 0) out_ += '\a';
  if (!out_.empty()) output_(out_);
}

void Renderer::takeMode(const ScreenPicture& picture) {
  width_ = picture.width() == 40 ? 40 : 80;
  layout_ = Layout::fit(size_, width_, caps_.doubleWidthLines);
  repaintPending_ = true;
}

void Renderer::paintAll() {
  setCursorShown(false);
  out_ += kResetColours;
  // The reset puts the terminal's default colours in force, which match no colour number; unknown
  // makes the next cell send its own.
  term_.fg = term_.bg = kUnknown;
  term_.blink = false;
  messageShown_ = false;
  repaintPending_ = false;
  if (!caps_.erasesInColour()) {
    // The erase leaves the terminal's own background, which no cell has: every cell is drawn.
    out_ += kEraseScreen;
    makeGridRowsDoubleWidth();
    // With a background that no cell has, even blank cells differ from shown_ and get drawn.
    for (auto& row : shown_) row.fill(Cell{32, 7, kNoColour, false});
    paintBorder();
    return;
  }
  // The erase fills the screen with the current background, so setting the border's colour first
  // paints the border too, and paintBorder is not needed on this path.
  setBackground(border_);
  out_ += kEraseScreen;
  makeGridRowsDoubleWidth();
  // Blanks whose background equals the border's are already right after the erase: with border 1,
  // a blank cell on background 1 is skipped. From border 8 up, kNoColour makes every cell be
  // drawn.
  const Cell erased{32, 7, border_ < 8 ? static_cast<std::uint8_t>(border_) : kNoColour, false};
  for (auto& row : shown_) row.fill(erased);
}

// After the screen is erased every line is single width again.
void Renderer::makeGridRowsDoubleWidth() {
  if (!layout_.doubleWidth) return;
  for (int y = layout_.top; y < layout_.top + layout_.shownRows; ++y) {
    moveTo(y, 0);
    out_ += kDoubleWidthLine;
  }
}

// On double-width lines a 100-column terminal gives 50 for a grid row but 100 for the border rows
// above and below it.
int Renderer::lineWidth(int y) const {
  const bool gridRow = y >= layout_.top && y < layout_.top + layout_.shownRows;
  return gridRow ? layout_.gridLineColumns : size_.cols;
}

// Example: an 80-column grid in a terminal of 100 columns and 30 rows has top 2 and left 10. Rows
// 0-1 and 27-29 are erased whole, the rows between them in columns 0-9 and 90-99.
void Renderer::paintBorder() {
  const int gridColumns = width_ * layout_.cellColumns;
  const int right = layout_.left + gridColumns;
  if (layout_.top == 0 && layout_.left == 0 && right >= layout_.gridLineColumns &&
      layout_.shownRows >= size_.rows) {
    return;  // the grid covers the whole terminal
  }
  setBackground(border_);
  for (int y = 0; y < size_.rows; ++y) {
    if (y < layout_.top || y >= layout_.top + layout_.shownRows) {
      eraseBorderPart(y, 0, size_.cols);
      continue;
    }
    if (layout_.left > 0) eraseBorderPart(y, 0, layout_.left);
    if (right < lineWidth(y)) eraseBorderPart(y, right, lineWidth(y) - right);
  }
}

// Terminal columns col to col + count - 1 of a row, in the border's colour.
void Renderer::eraseBorderPart(int row, int col, int count) {
  moveTo(row, col);
  if (!caps_.erasesInColour()) {
    out_ += std::string(static_cast<std::size_t>(count), ' ');
    term_.col += count;
    // Once the last column is written the cursor may be waiting to wrap, so its place is given up.
    if (term_.col >= lineWidth(row)) term_.row = term_.col = kUnknown;
  } else if (col == 0 && count == lineWidth(row)) {
    out_ += kEraseLine;
  } else if (col + count == lineWidth(row)) {
    out_ += kEraseToLineEnd;
  } else if (caps_.eraseCharacters) {
    out_ += std::string(kCsi) + std::to_string(count) + 'X';
  } else {
    // A part that reaches the line's end was handled above, so these blanks stop short of it and
    // the tracked column stays right.
    out_ += std::string(static_cast<std::size_t>(count), ' ');
    term_.col += count;
  }
}

// What the game needs and what the terminal has, centred, each line cut to the terminal's width.
void Renderer::paintTooSmallMessage() {
  setCursorShown(false);
  out_ += kResetColours;
  out_ += kEraseScreen;
  term_.fg = term_.bg = kUnknown;
  term_.blink = false;
  const std::string lines[] = {
      std::string(kLargerWindowPlease),
      std::to_string(width_) + " x " + std::to_string(kWindowRows) + " or larger is needed",
      "(now " + std::to_string(size_.cols) + " x " + std::to_string(size_.rows) + ")",
  };
  const int cols = std::max(size_.cols, 1);
  int row = std::max((size_.rows - 3) / 2, 0);
  for (const std::string& line : lines) {
    const std::string text = line.substr(0, static_cast<std::size_t>(cols));
    moveTo(row++, (cols - static_cast<int>(text.size())) / 2);
    out_ += text;
    term_.row = term_.col = kUnknown;
  }
  messageShown_ = true;
  // The message has overwritten the picture, so the first present that finds room must paint
  // everything. A switch from 80 to 40 columns can make that room without a resize.
  repaintPending_ = true;
}

void Renderer::drawChangedCells(const ScreenPicture& picture, const Damage& damage,
                                bool wholePicture) {
  // In a 24-row terminal the loop stops before row 25, whose changes are not sent.
  for (int row = 1; row <= layout_.shownRows; ++row) {
    Damage::Span span = damage.row(row);
    if (wholePicture) span.addAll(width_);
    if (!span.empty()) drawChangedCells(picture.row(row), row, span);
  }
}

// Cells outside the span look as the terminal shows them already.
void Renderer::drawChangedCells(std::span<const Cell> cells, int row, Damage::Span span) {
  const int last = std::min(span.last, width_);
  for (int col = span.first; col <= last; ++col) {
    const Cell& cell = cells[static_cast<std::size_t>(col - 1)];
    Cell& shown = shown_[row - 1][col - 1];
    if (sameLook(cell, shown)) continue;
    if (const int run = blankRunToErase(cells, row, col)) {
      eraseCells(cells, row, col, run);
      // The loop adds the last 1 itself: a run of 20 from column 11 sets col to 30 and goes on at
      // 31. A run may pass the end of the span, which does no harm because shown_ is updated for
      // all of it.
      col += run - 1;
      continue;
    }
    drawCell(row, col, cell);
    shown = cell;
  }
}

// From a changed blank cell: the length of the run of blanks in one background that starts
// there, when erasing it whole is shorter than drawing its changed cells one by one; else 0.
int Renderer::blankRunToErase(std::span<const Cell> cells, int row, int col) const {
  if (!erasesRuns()) return 0;
  const Cell& first = cells[static_cast<std::size_t>(col - 1)];
  if (!isBlank(first.code)) return 0;
  int run = 0;
  int changed = 0;
  for (int c = col; c <= width_; ++c) {
    const Cell& cell = cells[static_cast<std::size_t>(c - 1)];
    if (!isBlank(cell.code) || cell.bg != first.bg) break;
    ++run;
    if (!sameLook(cell, shown_[row - 1][c - 1])) ++changed;
  }
  // Unchanged blanks lengthen the run but do not count towards its worth. At one column per cell
  // it takes 11 changed cells to erase, at two columns 6.
  return changed * layout_.cellColumns > kEraseWorthCells ? run : 0;
}

void Renderer::eraseCells(std::span<const Cell> cells, int row, int col, int count) {
  const Cell& blank = cells[static_cast<std::size_t>(col - 1)];
  moveTo(layout_.top + row - 1, layout_.left + (col - 1) * layout_.cellColumns);
  setBackground(blank.bg);
  // The erase leaves the terminal's cursor where it stands.
  out_ += std::string(kCsi) + std::to_string(count * layout_.cellColumns) + 'X';
  for (int c = col; c < col + count; ++c) {
    // Stores the picture's cells, so later comparisons see the erased run as up to date.
    shown_[row - 1][c - 1] = cells[static_cast<std::size_t>(c - 1)];
  }
}

void Renderer::drawCell(int row, int col, const Cell& cell) {
  moveTo(layout_.top + row - 1, layout_.left + (col - 1) * layout_.cellColumns);
  setColours(cell);
  out_ += layout_.cellColumns == 2 ? glyphs_.wide(cell.code) : glyphs_.narrow(cell.code);
  // The tracked cursor now stands at the next cell, so a neighbour drawn next needs no move.
  term_.col += layout_.cellColumns;
  // After the last column the terminal's cursor waits for a wrap: its place is not sure.
  if (term_.col >= lineWidth(term_.row)) term_.row = term_.col = kUnknown;
}

void Renderer::showCursor(const ShownCursor& cursor) {
  // A cursor on row 25 is hidden while only 24 rows are shown, as it would fall outside the grid.
  const bool shown = cursor.visible && cursor.row >= 1 && cursor.row <= layout_.shownRows &&
                     cursor.col >= 1 && cursor.col <= width_;
  if (!shown) {
    setCursorShown(false);
    return;
  }
  // Moving before showing keeps the cursor from appearing at the place of the last drawn cell.
  moveTo(layout_.top + cursor.row - 1, layout_.left + (cursor.col - 1) * layout_.cellColumns);
  const int shape = static_cast<int>(cursor.shape);
  if (caps_.cursorShapes && term_.cursorShape != shape) {
    out_ += cursor.shape == CursorShape::Underline ? kUnderlineCursor : kBlockCursor;
    term_.cursorShape = shape;
  }
  setCursorShown(true);
}

// Picks the shortest way to a position counted from 0, while the sequences count from 1. From row
// 4, column 10 to column 13 the absolute form takes 7 bytes and the relative one, moving right by
// 3, takes 4. Relative forms compete only when the present place is known, and a tie keeps the
// absolute one.
void Renderer::moveTo(int row, int col) {
  if (row == term_.row && col == term_.col) return;
  std::string best = std::string(kCsi) + std::to_string(row + 1);
  if (col > 0) best += ';' + std::to_string(col + 1);
  best += 'H';
  if (row == 0 && col == 0) best = "\x1b[H";
  const auto consider = [&best](std::string candidate) {
    if (candidate.size() < best.size()) best = std::move(candidate);
  };
  if (term_.row != kUnknown) {
    const int down = row - term_.row;
    const int right = col - term_.col;
    if (down == 0 && right > 0) consider(std::string(kCsi) + countParameter(right) + 'C');
    if (down == 0 && right < 0) consider(std::string(kCsi) + countParameter(-right) + 'D');
    if (down == 0 && col == 0) consider("\r");
    // This relies on a line feed keeping the column, which holds only while the terminal's output
    // does not turn it into a carriage return and line feed.
    if (down == 1 && right == 0) consider("\n");
    if (down == 1 && col == 0) consider("\r\n");
    if (down > 0 && right == 0) consider(std::string(kCsi) + countParameter(down) + 'B');
    if (down < 0 && right == 0) consider(std::string(kCsi) + countParameter(-down) + 'A');
  }
  out_ += best;
  term_.row = row;
  term_.col = col;
}

void Renderer::setColours(const Cell& cell) {
  std::string parameters;
  const auto add = [&parameters](const std::string& p) {
    if (p.empty()) return;
    if (!parameters.empty()) parameters += ';';
    parameters += p;
  };
  // A blank shows neither foreground nor blink, so these stay as they are until a visible glyph
  // needs others.
  if (!isBlank(cell.code)) {
    if (term_.fg != cell.fg) add(foregroundParameters(cell.fg, caps_.colours));
    if (caps_.blink && term_.blink != cell.blink) add(cell.blink ? "5" : "25");
    term_.fg = cell.fg;
    term_.blink = cell.blink;
  }
  if (term_.bg != cell.bg) add(backgroundParameters(cell.bg, caps_.colours));
  term_.bg = cell.bg;
  // All changes share one sequence; if nothing differs, or the colours need no parameters, nothing
  // is sent.
  if (!parameters.empty()) out_ += std::string(kCsi) + parameters + 'm';
}

void Renderer::setBackground(int colour) {
  if (term_.bg == colour) return;
  term_.bg = colour;
  const std::string parameters = backgroundParameters(colour, caps_.colours);
  if (!parameters.empty()) out_ += std::string(kCsi) + parameters + 'm';
}

void Renderer::setCursorShown(bool shown) {
  // Without the hiding sequence the state is left alone too, so it keeps saying what the terminal
  // really shows.
  if (!caps_.hideCursor || term_.cursorShown == shown) return;
  out_ += shown ? kShowCursor : kHideCursor;
  term_.cursorShown = shown;
}

}  // namespace korv::terminal
