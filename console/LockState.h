#pragma once

#include <optional>

#include "console/Key.h"

namespace korv {

// The keyboard's lock state. The held Shift, Ctrl and Alt keys come with each key press.
struct LockState {
  bool capsLock = false;
  bool numLock = false;
  bool scrollLock = false;
  bool insert = false;  // the keyboard's own Insert lock, toggled by Ins; not the editor's mode
};

// What a key press gives through the lock state: a character, an extended key or Ctrl+Break.
// A lock key toggles its lock and gives nothing; so does a combination that has no code.
std::optional<Key> translateKey(LockState& locks, const KeyPress& press);

}  // namespace korv
