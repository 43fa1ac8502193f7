#pragma once

#include <cstdint>
#include <optional>

#include "console/Key.h"
#include "host/pc/PcKeys.h"
#include "host/pc/PhysicalKeys.h"

namespace korv::pc {

// The keyboard of a host that sees keys go down and come up (a window, a browser page): each key
// going down, key repeat included, is a press; digits typed on the keypad while Alt is held make
// up one character code instead, given when Alt comes up (as a number mod 256; 0 gives nothing).
// Any other key pressed with Alt starts the number anew. The lock state is not kept here: the
// presses carry the physical letter, keypad and lock keys, and the console's keyboard, whose
// lock state forceCapsLock sets, finishes them.
class PhysicalKeyboard {
 public:
  // `held` is the modifiers held once the event has happened: a modifier key going down counts,
  // one coming up no longer does.
  std::optional<KeyPress> keyDown(Usage key, Held held);
  std::optional<KeyPress> keyUp(Usage key, Held held);
  // The window or page lost the keyboard: keys held now will come up unseen.
  void forgetHeldKeys() { altCode_.reset(); }

 private:
  std::optional<std::uint8_t> altCode_;  // the code typed so far on the keypad with Alt held
};

}  // namespace korv::pc
