#pragma once

#include <optional>

#include "host/pc/PcKeys.h"

namespace korv::terminal {

using pc::Held;

// The modifiers a terminal reports with a key: the xterm and kitty parameter 1 + bits
// (Shift 1, Alt 2, Ctrl 4; the others are not keys of the PC keyboard and are ignored).
Held heldFromParameter(int parameter);

// A key of the kitty protocol's private range: the keypad, the lock keys, Pause.
std::optional<KeyPress> kittyFunctionalKey(int code, Held held);

}  // namespace korv::terminal
