#pragma once

#include "host/web/CanvasDisplay.h"

namespace korv::web {

// The page's canvas element (page.js): the painted rectangle is put on it from the game's memory
// in place; the bell is a short tone of Web Audio.
class BrowserCanvas : public Canvas {
 public:
  void show(std::span<const std::uint32_t> pixels, int width, int height,
            CanvasRect changed) override;
  void bell() override;
};

}  // namespace korv::web
