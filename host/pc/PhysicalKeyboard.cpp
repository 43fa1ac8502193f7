#include "host/pc/PhysicalKeyboard.h"

namespace korv::pc {

namespace {

constexpr Usage kLastModifier = 0xE7;  // the right GUI key, after the right Alt

bool isAltKey(Usage key) {
  return key == usage::kLeftAlt || key == usage::kRightAlt;
}

// Pressing a modifier or lock key leaves a number being typed with Alt as it is.
bool leavesAltCode(Usage key, const std::optional<KeyPress>& press) {
  if (!press) return key >= usage::kLeftCtrl && key <= kLastModifier;
  return press->kind == KeyPress::Kind::CapsLock || press->kind == KeyPress::Kind::NumLock ||
         press->kind == KeyPress::Kind::ScrollLock;
}

}  // namespace

std::optional<KeyPress> PhysicalKeyboard::keyDown(Usage key, Held held) {
  if (const std::optional<int> digit = keypadDigit(key); digit && held.alt) {
    altCode_ = static_cast<std::uint8_t>(altCode_.value_or(0) * 10 + *digit);
    return std::nullopt;
  }
  std::optional<KeyPress> press = pressOfKey(key, held);
  if (!leavesAltCode(key, press)) altCode_.reset();
  return press;
}

std::optional<KeyPress> PhysicalKeyboard::keyUp(Usage key, Held held) {
  if (!isAltKey(key) || held.alt || !altCode_) return std::nullopt;
  const std::uint8_t code = *altCode_;
  altCode_.reset();
  if (code == 0) return std::nullopt;
  return characterKey(code);
}

}  // namespace korv::pc
