/*
 * Hands painted pixels and bells to page.js, passing the pixels as an address in the program's
 * memory.
 */
#include "host/web/BrowserCanvas.h"

#include <emscripten.h>

namespace korv::web {

namespace {

// clang-format off
EM_JS(void, pageShow, (const void* pixels, int width, int height, int x, int y, int w, int h), {
  Module.page.show(pixels, width, height, x, y, w, h);
});
EM_JS(void, pageBell, (), { Module.page.bell(); });
// clang-format on

}  // namespace

void BrowserCanvas::show(std::span<const std::uint32_t> pixels, int width, int height,
                         CanvasRect changed) {
  // The exclusive ends become a width and height: x0 = 8 and x1 = 24 give 16.
  pageShow(pixels.data(), width, height, changed.x0, changed.y0, changed.x1 - changed.x0,
           changed.y1 - changed.y0);
}

void BrowserCanvas::bell() {
  pageBell();
}

}  // namespace korv::web
