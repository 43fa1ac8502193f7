#include <cstddef>
#include <cstdint>
#include <optional>

#include "console/ConsoleError.h"
#include "console/TextScreen.h"
#include "tests/fuzz/CheckingDisplay.h"
#include "tests/fuzz/FuzzBytes.h"

namespace {

using korv::TextScreen;
using korv::fuzzing::FuzzBytes;
using korv::fuzzing::require;

bool within(std::optional<int> value, int low, int high) {
  return !value || (*value >= low && *value <= high);
}

std::optional<int> maybe(FuzzBytes& bytes) {
  if (bytes.flag()) return std::nullopt;
  return bytes.number();
}

// Short texts, or about half the longest, so that two of them come near the longest either way.
std::size_t textLength(FuzzBytes& bytes) {
  const std::uint8_t b = bytes.byte();
  if (b < 128) return b;
  return korv::kMaxTextLength / 2 + static_cast<std::int8_t>(bytes.byte());
}

// One operation, its arguments taken from the bytes. Before the call, `mustRefuse` is set to
// whether the arguments are ones that the operation must refuse with error 5.
void operate(TextScreen& screen, FuzzBytes& bytes, bool& mustRefuse) {
  switch (bytes.byte() % 16) {
    case 0:
      screen.setTextMode40();
      break;
    case 1:
      screen.hideKeyLine();
      break;
    case 2:
      screen.reserveKeyLine();
      break;
    case 3: {
      const auto fg = maybe(bytes), bg = maybe(bytes), border = maybe(bytes);
      mustRefuse = !(fg || bg || border) || !within(fg, 0, 31) || !within(bg, 0, 15) ||
                   !within(border, 0, 15);
      screen.setColour(fg, bg, border);
      break;
    }
    case 4: {
      const auto row = maybe(bytes), col = maybe(bytes), visible = maybe(bytes);
      const int lastRow = screen.keyLineShown() ? korv::kWindowRows : korv::kScreenRows;
      mustRefuse =
          !within(visible, 0, 1) || !within(row, 1, lastRow) || !within(col, 1, screen.width());
      screen.placeCursor(row, col, visible);
      break;
    }
    case 5:
      screen.clearScreen();
      break;
    case 6: {
      const bool endLine = bytes.flag();
      screen.printText(bytes.text(bytes.byte()), endLine);
      break;
    }
    case 7: {
      const bool endLine = bytes.flag();
      screen.printNumber(bytes.real(), endLine);
      break;
    }
    case 8:
      screen.printSpaces(bytes.number());
      break;
    case 9: {
      const int row = bytes.number(), col = bytes.number();
      mustRefuse = row < 1 || row > korv::kScreenRows || col < 1 || col > screen.width();
      const int code = screen.charAt(row, col);
      const std::uint8_t held = screen.cell(row, col).code;
      require(code == (held == 0 ? 32 : held));
      break;
    }
    case 10: {
      const int code = bytes.number();
      mustRefuse = code < 0 || code > 255;
      const korv::Text text = TextScreen::charString(code);
      require(text.size() == 1 && static_cast<std::uint8_t>(text[0]) == code);
      break;
    }
    case 11: {
      const std::size_t first = textLength(bytes), second = textLength(bytes);
      mustRefuse = first + second > korv::kMaxTextLength;
      const korv::Text joined = TextScreen::concat(korv::Text(first, 'a'), korv::Text(second, 'b'));
      require(joined.size() == first + second);
      break;
    }
    case 12:
      screen.putChar(bytes.byte());
      break;
    case 13:
      screen.putGlyph(bytes.byte());
      break;
    case 14:
      screen.newline();
      break;
    default:
      screen.restoreAtEnd();
      break;
  }
}

}  // namespace

// The first bytes give the display at program start; each operation after them takes its
// arguments from the bytes that follow it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzBytes bytes(data, size);
  const korv::DisplayStart start{bytes.byte() % 2 == 0 ? 40 : 80, bytes.number(), bytes.number()};
  korv::fuzzing::CheckingDisplay display(start);
  TextScreen screen(display, start);
  while (!bytes.empty()) {
    const long presentsBefore = display.presents();
    const korv::Damage damageBefore = screen.picture().damage();
    const korv::CursorPos cursorBefore = screen.cursor();
    bool mustRefuse = false;
    bool refused = false;
    try {
      operate(screen, bytes, mustRefuse);
    } catch (const korv::ConsoleError& error) {
      require(error.number() == korv::kIllegalFunctionCall);
      refused = true;
      // A refused call has changed nothing and shown nothing.
      require(display.presents() == presentsBefore && screen.picture().damage() == damageBefore &&
              screen.cursor() == cursorBefore);
    }
    require(refused == mustRefuse);
    korv::fuzzing::requireCursorOnGrid(screen);
    require(screen.foreground() >= 0 && screen.foreground() <= 31);
    require(screen.background() >= 0 && screen.background() <= 15);
    require(screen.border() >= 0 && screen.border() <= 15);
    // The primitives leave their present to the caller, as the rest of the console does.
    screen.present();
    require(display.mirrors(screen));
  }
  return 0;
}
