#pragma once

#include <functional>

#include "host/run/RunGame.h"

namespace korv::web {

// The page has no text mode before the game's: it starts as an empty 40-column screen, so that
// the program's end leaves the game's last picture on it.
inline constexpr DisplayStart kPageStart{40, 1, 1};

// Lends `play` the page's parts (its canvas, keys, tone clock on the page's clock, Web Audio
// speaker), and once it has ended paints the last picture and says below the canvas that the
// game is over. Returns what `play` returned.
int playInPage(const std::function<int(const HostParts&)>& play);

}  // namespace korv::web
