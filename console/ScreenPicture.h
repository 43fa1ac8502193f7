#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace korv {

// One character cell of the screen.
struct Cell {
  std::uint8_t code = 32;  // code page 437
  std::uint8_t fg = 7;     // 0-15
  std::uint8_t bg = 0;     // 0-7
  bool blink = false;
  friend bool operator==(const Cell&, const Cell&) = default;
};

enum class CursorShape : std::uint8_t {
  Underline,  // the lowest scan line: line input in overtype
  HalfBlock,  // the lower half of the cell: line input in insert
};

inline constexpr int kScreenRows = 25;
inline constexpr int kWindowRows = 24;  // rows 1-24 scroll; row 25 never does
inline constexpr int kWidestScreen = 80;

// The cursor as the display shows it: col is 1..width (the pending position shows in the last
// column).
struct ShownCursor {
  int row = 1;
  int col = 1;
  bool visible = true;
  CursorShape shape = CursorShape::Underline;
  friend bool operator==(const ShownCursor&, const ShownCursor&) = default;
};

// What changed in the picture since it was last presented. Rows 1-24 first moved up `scrolls`
// times; the spans then name, in the scrolled rows, every cell that may differ from what was
// presented (a row scrolled in is changed whole). A display that does not scroll treats a scroll
// as a change of all of rows 1-24.
struct Damage {
  // The changed columns of one row, first..last; empty when first > last.
  struct Span {
    int first = kWidestScreen + 1;
    int last = 0;
    bool empty() const { return first > last; }
    bool contains(int col) const { return col >= first && col <= last; }
    void add(int col);
    void addAll(int width) { first = 1, last = width; }
    friend bool operator==(const Span&, const Span&) = default;
  };

  bool everything = true;  // the whole picture is new (the first present, a mode switch)
  int scrolls = 0;
  std::array<Span, kScreenRows> rows{};
  bool border = false;
  bool cursor = false;
  int bells = 0;

  bool any() const;
  const Span& row(int r) const { return rows[static_cast<std::size_t>(r - 1)]; }
  friend bool operator==(const Damage&, const Damage&) = default;
};

// The one picture of the screen: its cells, cursor, border and mode, and what changed since the
// last present. The text screen owns it and writes it; every display reads it, through a const
// reference, when it is presented. Rows and columns count from 1.
class ScreenPicture {
 public:
  explicit ScreenPicture(int width, ShownCursor cursor) : width_(width), cursor_(cursor) {}

  int width() const { return width_; }
  const Cell& cell(int row, int col) const { return cells_[index(row)][index(col)]; }
  // Columns 1 to the width of one row.
  std::span<const Cell> row(int r) const {
    return std::span(cells_[index(r)]).first(static_cast<std::size_t>(width_));
  }
  const ShownCursor& cursor() const { return cursor_; }
  int border() const { return border_; }
  const Damage& damage() const { return damage_; }

  // --- written by the text screen only ---
  void write(int row, int col, const Cell& cell);
  void blankRows(int first, int last, const Cell& blank);
  // Rows 1-24 move up one row; row 24 becomes all `blank`.
  void scrollUp(const Cell& blank);
  // A new mode of `width` columns, every cell `blank`.
  void selectMode(int width, const Cell& blank);
  void setBorder(int colour);
  void showCursor(const ShownCursor& cursor);
  void ringBell() { ++damage_.bells; }
  // The picture is on the display: nothing has changed since.
  void presented() { damage_ = Damage{.everything = false}; }

 private:
  static std::size_t index(int fromOne) { return static_cast<std::size_t>(fromOne - 1); }
  Damage::Span& span(int row) { return damage_.rows[index(row)]; }

  int width_;
  std::array<std::array<Cell, kWidestScreen>, kScreenRows> cells_{};
  ShownCursor cursor_;
  int border_ = 0;
  Damage damage_;
};

}  // namespace korv
