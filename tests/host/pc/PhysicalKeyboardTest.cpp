/*
 * Feeds scripted key events to a PhysicalKeyboard and compares the presses it returns with an
 * expected list. Each case is a sequence of keys going down, keys coming up and calls to forget
 * the held keys. A press can come back from either keyDown or keyUp, and both kinds go into one
 * list in the order they arrive.
 */
#include "host/pc/PhysicalKeyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korv::pc {
namespace {

constexpr Held kNone{};
constexpr Held kAlt{.alt = true};
constexpr Held kAltShift{.shift = true, .alt = true};

// The defaults let a Forget event be written with its type alone, as it uses neither a key nor
// modifiers.
struct Event {
  enum class Type { Down, Up, Forget };
  Type type;
  Usage key = usage::kNone;
  // The modifiers as they stand once the event has happened: Alt going down carries kAlt, and the
  // last Alt coming up carries kNone.
  Held held{};
};

Event down(Usage key, Held held) {
  return {Event::Type::Down, key, held};
}
Event up(Usage key, Held held) {
  return {Event::Type::Up, key, held};
}
// Digits 1 to 9 count up from kKeypadOne, so 5 is kKeypadOne + 4; zero has a usage of its own
// outside that run.
Usage keypad(int digit) {
  return static_cast<Usage>(digit == 0 ? usage::kKeypadZero : usage::kKeypadOne + digit - 1);
}
// Alt down, the keypad digits each down and up, Alt up.
std::vector<Event> altCode(std::string_view digits) {
  std::vector<Event> events = {down(usage::kLeftAlt, kAlt)};
  for (const char digit : digits) {
    events.push_back(down(keypad(digit - '0'), kAlt));
    events.push_back(up(keypad(digit - '0'), kAlt));
  }
  events.push_back(up(usage::kLeftAlt, kNone));
  return events;
}

struct Case {
  std::string name;
  std::vector<Event> events;
  std::vector<KeyPress> expected;
};

// Codes typed as Alt with keypad digits come when Alt comes up; other keys as they go down.
TEST(PhysicalKeyboard, AltWithKeypadDigitsTypesACode) {
  const KeyPress altA{KeyPress::Kind::Letter, 'A', kAlt.modifiers()};
  // In the case of another key with Alt, the A drops the 6 typed before it, so Alt coming up gives
  // 5 and not 65. Repeats differ by key: a digit going down again adds a digit, hence 111, while
  // Alt going down again keeps those gathered.
  const Case cases[] = {
      {"the pin", altCode("234"), {characterKey(234)}},
      {"a code past 255 counts mod 256", altCode("300"), {characterKey(44)}},
      {"leading zeros", altCode("0065"), {characterKey(65)}},
      {"code 0 gives nothing", altCode("0"), {}},
      {"Alt alone gives nothing", altCode(""), {}},
      {"another key with Alt starts anew",
       {down(usage::kLeftAlt, kAlt), down(keypad(6), kAlt), down(usage::kA, kAlt),
        down(keypad(5), kAlt), up(usage::kLeftAlt, kNone)},
       {altA, characterKey(5)}},
      {"the main row's digits are Alt combinations",
       {down(usage::kLeftAlt, kAlt), down(usage::kOne, kAlt), up(usage::kLeftAlt, kNone)},
       {extendedKey(120)}},
      {"Shift and the lock keys in between leave the code",
       {down(usage::kLeftAlt, kAlt), down(keypad(6), kAlt), down(usage::kLeftShift, kAltShift),
        down(usage::kNumLock, kAltShift), down(keypad(5), kAltShift), up(usage::kLeftShift, kAlt),
        up(usage::kLeftAlt, kNone)},
       {KeyPress{KeyPress::Kind::NumLock, 0, kNoModifier}, characterKey(65)}},
      {"a repeating Alt and digit",
       {down(usage::kLeftAlt, kAlt), down(keypad(1), kAlt), down(usage::kLeftAlt, kAlt),
        down(keypad(1), kAlt), down(keypad(1), kAlt), up(usage::kLeftAlt, kNone)},
       {characterKey(111)}},
      {"the other Alt still held",
       {down(usage::kLeftAlt, kAlt), down(usage::kRightAlt, kAlt), down(keypad(6), kAlt),
        down(keypad(6), kAlt), up(usage::kLeftAlt, kAlt), up(usage::kRightAlt, kNone)},
       {characterKey(66)}},
      {"keys come up unseen",
       {down(usage::kLeftAlt, kAlt),
        down(keypad(6), kAlt),
        {Event::Type::Forget},
        up(usage::kLeftAlt, kNone)},
       {}},
      {"keypad digits without Alt",
       {down(keypad(1), kNone), up(keypad(1), kNone)},
       {keypadKey('1', kNone)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new keyboard for each case, so digits gathered in one cannot leak into the next.
    PhysicalKeyboard keyboard;
    std::vector<KeyPress> presses;
    for (const Event& event : c.events) {
      std::optional<KeyPress> press;
      if (event.type == Event::Type::Down) press = keyboard.keyDown(event.key, event.held);
      if (event.type == Event::Type::Up) press = keyboard.keyUp(event.key, event.held);
      if (event.type == Event::Type::Forget) keyboard.forgetHeldKeys();
      if (press) presses.push_back(*press);
    }
    // Comparing the whole list also catches a press too many or out of order.
    EXPECT_EQ(presses, c.expected);
  }
}

}  // namespace
}  // namespace korv::pc
