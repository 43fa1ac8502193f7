#include "host/web/BrowserPage.h"

#include <emscripten.h>

#include <array>
#include <cmath>

namespace korv::web {

namespace {

// clang-format off
EM_JS(double, pageNow, (), { return Module.page.now(); });
EM_JS(int, pageTakeKeyEvent, (char* code, int size), {
  return Module.page.takeKeyEvent(code, size);
});
EM_ASYNC_JS(void, pageWaitFor, (double ms), { await Module.page.waitFor(ms); });
EM_ASYNC_JS(void, pageEnded, (), { await Module.page.ended(); });
// clang-format on

// How page.js packs a key event: the kind in the low bits, then the modifiers.
constexpr int kKindMask = 3;
constexpr int kShiftBit = 4;
constexpr int kCtrlBit = 8;
constexpr int kAltBit = 16;
constexpr std::size_t kLongestCode = 64;  // KeyboardEvent.code names are short

constexpr double kNanosPerMilli = 1e6;

}  // namespace

Instant BrowserPage::now() {
  return Instant(std::llround(pageNow() * kNanosPerMilli));
}

std::optional<PageKeyEvent> BrowserPage::takeKeyEvent() {
  std::array<char, kLongestCode> code{};
  const int packed = pageTakeKeyEvent(code.data(), static_cast<int>(code.size()));
  if (packed < 0) return std::nullopt;
  PageKeyEvent event;
  event.kind = static_cast<PageKeyEvent::Kind>(packed & kKindMask);
  event.code = code.data();
  event.held = {(packed & kShiftBit) != 0, (packed & kAltBit) != 0, (packed & kCtrlBit) != 0};
  return event;
}

void BrowserPage::yieldUntil(std::optional<Instant> wake) {
  if (!wake) {
    pageWaitFor(-1);
    return;
  }
  // Whole milliseconds, rounded up: a timer that ends early only costs another turn.
  const double ms = std::ceil(static_cast<double>((*wake - now()).count()) / kNanosPerMilli);
  pageWaitFor(ms > 0 ? ms : 0);
}

void waitToPlayAgain() {
  pageEnded();
}

}  // namespace korv::web
