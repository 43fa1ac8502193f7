// A small program on the terminal host alone, for the end-to-end tests of the host: it shows
// "PROBE READY" and then each key it is given, one row per key, until Q ends it. "!" throws an
// exception nobody catches, "#" crashes, "W" sleeps a second without reading keys, "E" writes to
// standard error as a noisy library would.

#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "console/ConsoleError.h"
#include "host/terminal/TerminalHost.h"

namespace {

using korv::Cell;
using korv::KeyPress;

constexpr int kFirstKeyRow = 3;
constexpr int kKeyRows = 20;

void draw(korv::ScreenPicture& picture, int row, const std::string& text) {
  for (int col = 1; col <= 40; ++col) {
    const std::size_t i = static_cast<std::size_t>(col - 1);
    const auto code = static_cast<std::uint8_t>(i < text.size() ? text[i] : ' ');
    picture.write(row, col, Cell{code, 15, 1, false});
  }
}

void show(korv::DisplayHost& display, korv::ScreenPicture& picture) {
  display.present(picture);
  picture.presented();
}

std::string describe(const KeyPress& key) {
  std::string kind;
  switch (key.kind) {
    case KeyPress::Kind::Character:
      kind = "C";
      break;
    case KeyPress::Kind::Extended:
      kind = "E";
      break;
    case KeyPress::Kind::Letter:
      kind = "L";
      break;
    case KeyPress::Kind::Keypad:
      kind = "K";
      break;
    case KeyPress::Kind::Break:
      kind = "B";
      break;
    default:
      kind = "LOCK";
      break;
  }
  return kind + " " + std::to_string(key.code) + " " + std::to_string(key.modifiers);
}

int runProbe(korv::DisplayHost& display, korv::KeySource& keys) {
  korv::ScreenPicture picture{40, korv::ShownCursor{.visible = false}};
  picture.setBorder(1);
  for (int row = 1; row <= 25; ++row) draw(picture, row, "");
  draw(picture, 1, "PROBE READY");
  show(display, picture);
  // The probe's own type-ahead queue, given back before the host reads its last input.
  struct Queue {
    explicit Queue(korv::KeySource& source) : keys(source) { keys.typeInto(&presses); }
    ~Queue() { keys.typeInto(nullptr); }
    korv::KeySource& keys;
    korv::TypeAhead presses;
  } typeAhead(keys);
  for (int count = 0;; ++count) {
    keys.waitForKey(std::nullopt);
    if (!keys.lookForKeys()) continue;
    const std::optional<KeyPress> key = typeAhead.presses.take();
    if (!key) continue;
    draw(picture, kFirstKeyRow + count % kKeyRows,
         "KEY " + std::to_string(count) + ": " + describe(*key));
    show(display, picture);
    if (key->kind != KeyPress::Kind::Letter && key->kind != KeyPress::Kind::Character) continue;
    if (key->code == 'Q') return 0;
    if (key->code == '!') throw std::runtime_error("the probe was told to fail");
    if (key->code == '#') std::raise(SIGSEGV);
    if (key->code == 'W') keys.sleepUntil(keys.now() + std::chrono::seconds(1));
    if (key->code == 'E') std::fprintf(stderr, "NOISE FROM A LIBRARY\n");
  }
}

}  // namespace

int main() {
  auto [host, whyNot] = korv::terminal::TerminalHost::open(40);
  if (!host) {
    std::fprintf(stderr, "%s\n", whyNot.c_str());
    return 1;
  }
  int status = 0;
  try {
    status = runProbe(host->display(), host->keys());
  } catch (const korv::ProgramEnd& end) {
    status = end.status;
  }
  host->restore();
  return status;
}
