/*
 * Drives an EditLine and its view with arbitrary keys on a 40-column screen, and aborts as soon as
 * the cells and the line's text disagree. Each key goes through handle, then a redraw if the line
 * reports a change, then checkShown, and last the cursor is placed for the next key.
 */
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "console/EditLine.h"
#include "console/EditLineView.h"
#include "console/TextScreen.h"

namespace {

class NoDisplay : public korv::DisplayHost {
 public:
  void modeChanged(int) override {}
  void cellChanged(int, int, const korv::Cell&) override {}
  void rowsBlanked(int, int, const korv::Cell&) override {}
  void scrolledUp(const korv::Cell&) override {}
  void cursorChanged(int, int, bool, korv::CursorShape) override {}
  void borderChanged(int) override {}
  void bell() override {}
  void present() override {}
};

// Kinds 0 to 4 modulo 8 give a character, 5 and 6 an extended key, 7 a break, which ignores its
// code. A kind byte of 13 leaves 5, so an extended key.
korv::Key keyOf(std::uint8_t kind, std::uint8_t code) {
  if (kind % 8 < 5) return {korv::Key::Kind::Character, code};
  if (kind % 8 < 7) return {korv::Key::Kind::Extended, code};
  return {korv::Key::Kind::Break, 0};
}

// The screen shows the line exactly: every character in its cell, and blanks where the line
// reached before and reaches no longer.
void checkShown(const korv::TextScreen& screen, const korv::EditLine& line,
                const korv::EditLineView& view, std::size_t reached) {
  const korv::Text& text = line.text();
  if (text.size() > korv::EditLine::kMaxLength || line.cursor() > text.size()) std::abort();
  // Runs to the longest length so far, not the present one: if a line of five shrinks to three,
  // indexes 3 and 4 must hold blanks.
  for (std::size_t i = 0; i < reached; ++i) {
    const korv::CursorPos cell = view.cellOf(i);
    // Tested before the cell is read below, so that a bad position never reaches the screen.
    if (cell.row < 1 || cell.row > korv::kScreenRows || cell.col < 1 || cell.col > screen.width()) {
      std::abort();
    }
    const std::uint8_t expected = i < text.size() ? static_cast<std::uint8_t>(text[i]) : 32;
    if (screen.cell(cell.row, cell.col).code != expected) std::abort();
  }
}

}  // namespace

// The first two bytes place the line's start; each further pair is one key.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  NoDisplay display;
  korv::TextScreen screen(display, korv::DisplayStart{40, 1, 1});
  // The column may be one past the width, the pending position: a byte of 40 gives 1 + 40 % 41 =
  // 41.
  screen.moveCursor({1 + data[0] % korv::kScreenRows, 1 + data[1] % (screen.width() + 1)});
  korv::EditLine line;
  korv::EditLineView view(screen);
  std::size_t reached = 0;
  for (std::size_t i = 2; i + 1 < size; i += 2) {
    const korv::EditOutcome outcome = line.handle(keyOf(data[i], data[i + 1]));
    if (outcome.changedFrom) view.redraw(line.text(), *outcome.changedFrom);
    // Raised before the check, or a character just added at the end would go unchecked.
    reached = std::max(reached, line.text().size());
    checkShown(screen, line, view, reached);
    view.placeCursor(line.cursor(), line.text().size());
  }
  return 0;
}
