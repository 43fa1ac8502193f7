#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/LockState.h"
#include "host/window/SdlKeyboard.h"

namespace korv::window {
namespace {

// One SDL key event: down (with its repeat flag) or up, the scan code and the modifiers SDL
// reports with it.
struct Event {
  Uint32 type;
  SDL_Scancode key;
  Uint16 mod = KMOD_NONE;
  Uint8 repeat = 0;
};

SDL_KeyboardEvent sdlEvent(const Event& e) {
  SDL_KeyboardEvent event{};
  event.type = e.type;
  event.state = e.type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.repeat = e.repeat;
  event.keysym.scancode = e.key;
  event.keysym.mod = e.mod;
  return event;
}

Event down(SDL_Scancode key, Uint16 mod = KMOD_NONE) {
  return {SDL_KEYDOWN, key, mod};
}
Event repeated(SDL_Scancode key, Uint16 mod = KMOD_NONE) {
  return {SDL_KEYDOWN, key, mod, 1};
}
Event up(SDL_Scancode key, Uint16 mod = KMOD_NONE) {
  return {SDL_KEYUP, key, mod};
}
// A click of the pointer on the picture.
Event click() {
  return {SDL_MOUSEBUTTONDOWN, SDL_SCANCODE_UNKNOWN};
}

// What the console makes of a run of events, through the lock state that forceCapsLock sets: the
// codes it reports, a character as itself, an extended key as "0+code", Ctrl+Break as "break",
// full screen as "full".
struct Case {
  const char* what;
  std::vector<Event> events;
  std::vector<std::string> expected;
};

std::vector<std::string> play(const std::vector<Event>& events) {
  SdlKeyboard keyboard;
  LockState locks{.capsLock = true};
  std::vector<std::string> got;
  for (const Event& e : events) {
    const SdlKeyboard::Outcome outcome = e.type == SDL_MOUSEBUTTONDOWN
                                             ? SdlKeyboard::Outcome{keyboard.pointerPressed()}
                                             : keyboard.handle(sdlEvent(e));
    if (outcome.toggleFullScreen) got.push_back("full");
    if (!outcome.press) continue;
    const std::optional<Key> key = translateKey(locks, *outcome.press);
    if (!key) continue;
    if (key->kind == Key::Kind::Break) {
      got.push_back("break");
    } else if (key->kind == Key::Kind::Extended) {
      got.push_back("0+" + std::to_string(key->code));
    } else {
      got.push_back(std::string(1, static_cast<char>(key->code)));
    }
  }
  return got;
}

// SDL's events to the PC's keys: letters in capitals and small letters with Shift whatever the
// system's own Caps Lock says, the lock keys toggling the console's locks, the keypad apart from
// the main row, key repeat, Alt with keypad digits, Ctrl+Break and Alt+Enter; a click is the space
// bar.
TEST(SdlKeyboard, TurnsKeyEventsIntoThePcsKeys) {
  const Case cases[] = {
      {"letters arrive in capitals, small with Shift",
       {down(SDL_SCANCODE_A), down(SDL_SCANCODE_L, KMOD_LSHIFT), down(SDL_SCANCODE_Y, KMOD_RSHIFT)},
       {"A", "l", "y"}},
      {"the system's Caps Lock is not the console's",
       {down(SDL_SCANCODE_A, KMOD_CAPS), down(SDL_SCANCODE_B, KMOD_CAPS | KMOD_SHIFT)},
       {"A", "b"}},
      {"Caps Lock toggles the console's lock",
       {down(SDL_SCANCODE_CAPSLOCK), up(SDL_SCANCODE_CAPSLOCK), down(SDL_SCANCODE_A),
        down(SDL_SCANCODE_CAPSLOCK, KMOD_CAPS), down(SDL_SCANCODE_A, KMOD_CAPS)},
       {"a", "A"}},
      {"keypad 1 is End until Num Lock, the main row's 1 is 1",
       {down(SDL_SCANCODE_KP_1, KMOD_NUM), down(SDL_SCANCODE_1), down(SDL_SCANCODE_NUMLOCKCLEAR),
        down(SDL_SCANCODE_KP_1), down(SDL_SCANCODE_KP_1, KMOD_SHIFT)},
       {"0+79", "1", "1", "0+79"}},
      {"keypad 5 gives nothing without Num Lock", {down(SDL_SCANCODE_KP_5)}, {}},
      {"the cursor keys are their keypad twins",
       {down(SDL_SCANCODE_RIGHT), down(SDL_SCANCODE_HOME), down(SDL_SCANCODE_LEFT, KMOD_LCTRL)},
       {"0+77", "0+71", "0+115"}},
      {"function keys with their modifiers",
       {down(SDL_SCANCODE_F1), down(SDL_SCANCODE_F10, KMOD_LSHIFT), down(SDL_SCANCODE_F12)},
       {"0+59", "0+93", "0+134"}},
      {"key repeat delivers every press",
       {down(SDL_SCANCODE_RIGHT), repeated(SDL_SCANCODE_RIGHT), repeated(SDL_SCANCODE_RIGHT)},
       {"0+77", "0+77", "0+77"}},
      {"Ctrl with a letter, Ctrl+Break",
       {down(SDL_SCANCODE_C, KMOD_LCTRL), down(SDL_SCANCODE_PAUSE, KMOD_RCTRL)},
       {"\x03", "break"}},
      {"Alt with keypad digits types the code when Alt comes up",
       {down(SDL_SCANCODE_LALT, KMOD_LALT), down(SDL_SCANCODE_KP_6, KMOD_LALT),
        down(SDL_SCANCODE_KP_5, KMOD_LALT), up(SDL_SCANCODE_KP_5, KMOD_LALT),
        up(SDL_SCANCODE_LALT)},
       {"A"}},
      {"Alt+Enter asks for full screen once and gives no key",
       {down(SDL_SCANCODE_RETURN, KMOD_LALT), repeated(SDL_SCANCODE_RETURN, KMOD_LALT),
        down(SDL_SCANCODE_RETURN)},
       {"full", "\r"}},
      {"a click is the space bar, in its place among the keys",
       {down(SDL_SCANCODE_A), click(), down(SDL_SCANCODE_B), click()},
       {"A", " ", "B", " "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(play(c.events), c.expected);
  }
}

}  // namespace
}  // namespace korv::window
