/*
 * Turns the host's presses into keys for the program. takeKey draws presses from the queue through
 * the lock state, and the polling and waiting calls are built on it. A key taken only to see
 * whether one waits is kept in lookedAtKey_ and handed out first, so that the order of typing
 * holds.
 */
#include "console/Keyboard.h"

#include <utility>

#include "console/KeyCodes.h"

namespace korv {

namespace {

// Codes typed as Alt with keypad digits that never reach the program (the enhanced key set
// drops 224 and 240 besides 253).
bool isDropped(const Key& key) {
  return key.kind == Key::Kind::Character &&
         (key.code == 224 || key.code == 240 || key.code == 253);
}

}  // namespace

Keyboard::Keyboard(TextScreen& screen, KeySource& keys) : screen_(screen), keys_(keys) {
  keys_.typeInto(&typeAhead_);
}

Keyboard::~Keyboard() {
  keys_.typeInto(nullptr);
}

std::optional<Key> Keyboard::takeKey() {
  if (lookedAtKey_) return std::exchange(lookedAtKey_, std::nullopt);
  // Asked again on each round, so presses that arrive meanwhile are seen. While the answer is
  // false, presses already queued stay there. A press that only toggles a lock gives no key, and
  // the loop goes on to the next one.
  while (keys_.lookForKeys()) {
    const std::optional<KeyPress> press = typeAhead_.take();
    if (!press) break;
    const std::optional<Key> key = translateKey(locks_, *press);
    if (key && !isDropped(*key)) return key;
  }
  return std::nullopt;
}

Key Keyboard::awaitKey() {
  for (;;) {
    if (const std::optional<Key> key = takeKey()) return *key;
    keys_.waitForKey(std::nullopt);
  }
}

// Ctrl+Break means something only to line input; here it is dropped like the rest.
Text Keyboard::pollKey() {
  while (const std::optional<Key> key = takeKey()) {
    if (key->kind == Key::Kind::Character) return Text(1, static_cast<char>(key->code));
    if (key->kind == Key::Kind::Extended) return Text{'\0', static_cast<char>(key->code)};
  }
  return {};
}

Text Keyboard::waitKey() {
  for (;;) {
    Text key = pollKey();
    if (!key.empty()) return key;
    keys_.waitForKey(std::nullopt);
  }
}

bool Keyboard::polledKeyWaits() {
  if (lookedAtKey_) return true;
  while (const std::optional<Key> key = takeKey()) {
    // Keeping a Break here would end a wait for a key that pollKey then drops.
    if (key->kind != Key::Kind::Break) {
      lookedAtKey_ = key;
      return true;
    }
  }
  return false;
}

void Keyboard::waitForPolledKey(Instant deadline) {
  while (!polledKeyWaits() && keys_.now() < deadline) keys_.waitForKey(deadline);
}

void Keyboard::discardKeys() {
  // A key can wait in three places. The queue is cleared last because the source may push its
  // presses into it.
  lookedAtKey_.reset();
  keys_.discardKeys();
  typeAhead_.clear();
}

void Keyboard::forceCapsLock() {
  locks_ = LockState{.capsLock = true, .numLock = false, .scrollLock = false, .insert = false};
}

void Keyboard::write(std::string_view text) {
  for (const char c : text) screen_.putChar(static_cast<std::uint8_t>(c));
}

}  // namespace korv
