#pragma once

#include <functional>

#include "host/run/RunGame.h"

namespace korv::web {

// The page has no text mode before the game's: it starts as an empty 40-column screen, so that
// the program's end leaves the game's last picture on it.
inline constexpr DisplayStart kPageStart{40, 1, 1};

// Lends `play` the page's parts (its canvas, keys, tone clock on the page's clock, Web Audio
// speaker); once it has ended, paints the last picture, says beside the canvas that the game is
// over, and when the player asks to play again, starts `play` afresh on new parts. A page has no
// exit status to give: what `play` returns is dropped, and this never returns.
[[noreturn]] void playInPage(const std::function<int(const HostParts&)>& play);

}  // namespace korv::web
