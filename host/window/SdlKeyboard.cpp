#include "host/window/SdlKeyboard.h"

namespace korv::window {

namespace {

// The held Shift, Ctrl and Alt; SDL's own lock modifiers (Caps Lock, Num Lock) are not the
// console's and are left out.
pc::Held heldOf(Uint16 modifiers) {
  return {(modifiers & KMOD_SHIFT) != 0, (modifiers & KMOD_ALT) != 0, (modifiers & KMOD_CTRL) != 0};
}

bool isEnter(SDL_Scancode key) {
  return key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER;
}

}  // namespace

SdlKeyboard::Outcome SdlKeyboard::handle(const SDL_KeyboardEvent& event) {
  const pc::Held held = heldOf(event.keysym.mod);
  const auto usage = static_cast<pc::Usage>(event.keysym.scancode);
  if (event.type == SDL_KEYUP) return {keyboard_.keyUp(usage, held)};
  if (held.alt && isEnter(event.keysym.scancode)) return {std::nullopt, event.repeat == 0};
  return {keyboard_.keyDown(usage, held)};
}

std::optional<KeyPress> SdlKeyboard::pointerPressed() {
  const std::optional<KeyPress> press = keyboard_.keyDown(pc::kPointerKey, {});
  keyboard_.keyUp(pc::kPointerKey, {});
  return press;
}

}  // namespace korv::window
