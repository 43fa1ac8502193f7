/*
 * Passes tone changes to page.js with the moment each belongs to, which needn't be the moment of
 * the call.
 */
#include "host/web/BrowserSpeaker.h"

#include <emscripten.h>

namespace korv::web {

namespace {

// clang-format off
EM_JS(void, pageSound, (int divisor, double atMs), { Module.page.sound(divisor, atMs); });
EM_JS(void, pageOff, (double atMs), { Module.page.off(atMs); });
// clang-format on

double millis(Instant at) {
  // Instant counts nanoseconds, and fractions are kept: 1,500,000 gives 1.5.
  return static_cast<double>(at.count()) / 1e6;
}

}  // namespace

void BrowserSpeaker::sound(std::uint16_t divisor, Instant at) {
  pageSound(divisor, millis(at));
}

void BrowserSpeaker::off(Instant at) {
  pageOff(millis(at));
}

}  // namespace korv::web
