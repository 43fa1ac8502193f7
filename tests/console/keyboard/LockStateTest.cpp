/*
 * Checks how translateKey turns a physical key press into the key the program sees, or into
 * nothing. A table pairs a lock state and a press with the expected result, and each row works on
 * its own copy of the locks. A second test sends several presses through one LockState, because
 * translateKey also updates the locks it is given.
 */
#include "console/LockState.h"

#include <gtest/gtest.h>

#include <string>

#include "console/KeyCodes.h"

namespace korv {
namespace {

constexpr LockState kForced{
    .capsLock = true, .numLock = false, .scrollLock = false, .insert = false};
constexpr LockState kNumOn{
    .capsLock = false, .numLock = true, .scrollLock = false, .insert = false};

// An empty key means that the press yields nothing, as for the keypad's 5 with NumLock off or for
// a lock key itself.
struct Translation {
  LockState locks;
  KeyPress press;
  std::optional<Key> key;
};

// The code is the capital whatever case is expected; CapsLock and Shift decide that, and Shift
// reverses the lock.
KeyPress letter(char c, std::uint8_t modifiers = kNoModifier) {
  return {KeyPress::Kind::Letter, static_cast<std::uint8_t>(c), modifiers};
}
KeyPress keypad(char c, std::uint8_t modifiers = kNoModifier) {
  return {KeyPress::Kind::Keypad, static_cast<std::uint8_t>(c), modifiers};
}
Key ch(int code) {
  return {Key::Kind::Character, static_cast<std::uint8_t>(code)};
}
Key ext(std::uint8_t code) {
  return {Key::Kind::Extended, code};
}

// Physical keys through the lock state.
TEST(LockState, TranslatesKeysThroughTheLocks) {
  // Ctrl+C gives 3 because 'C' is 67 and 67 - 64 = 3. A Character press already carries its final
  // code, so 'a' stays small under CapsLock with Shift.
  const Translation cases[] = {
      {kForced, letter('Y'), ch('Y')},
      {kForced, letter('Y', kShift), ch('y')},
      {LockState{}, letter('Y'), ch('y')},
      {LockState{}, letter('Y', kShift), ch('Y')},
      {kForced, letter('C', kCtrl), ch(3)},
      {kForced, letter('Q', kAlt), ext(16)},
      {kForced, letter('M', kAlt), ext(50)},
      {kForced, keypad('7'), ext(scan::kHome)},
      {kForced, keypad('8'), ext(scan::kUp)},
      {kForced, keypad('9'), ext(scan::kPgUp)},
      {kForced, keypad('4'), ext(scan::kLeft)},
      {kForced, keypad('5'), std::nullopt},
      {kForced, keypad('6'), ext(scan::kRight)},
      {kForced, keypad('1'), ext(scan::kEnd)},
      {kForced, keypad('2'), ext(scan::kDown)},
      {kForced, keypad('3'), ext(scan::kPgDn)},
      {kForced, keypad('0'), ext(scan::kIns)},
      {kForced, keypad('.'), ext(scan::kDel)},
      {kForced, keypad('1', kShift), ch('1')},
      {kForced, keypad('5', kShift), ch('5')},
      {kForced, keypad('.', kShift), ch('.')},
      {kNumOn, keypad('1'), ch('1')},
      {kNumOn, keypad('1', kShift), ext(scan::kEnd)},
      {kForced, keypad('4', kCtrl), ext(scan::kCtrlLeft)},
      {kForced, keypad('8', kCtrl), std::nullopt},
      {kForced, {KeyPress::Kind::Character, 'a', kShift}, ch('a')},
      {kForced, {KeyPress::Kind::Extended, scan::kF1, kNoModifier}, ext(scan::kF1)},
      {kForced, {KeyPress::Kind::Break, 0, kCtrl}, Key{Key::Kind::Break, 0}},
      {kForced, {KeyPress::Kind::CapsLock, 0, kNoModifier}, std::nullopt},
  };
  for (const Translation& c : cases) {
    SCOPED_TRACE("key " + std::to_string(c.press.code) + " modifiers " +
                 std::to_string(c.press.modifiers));
    // The table is const and translateKey may change the locks, so it gets a copy.
    LockState locks = c.locks;
    EXPECT_EQ(translateKey(locks, c.press), c.key);
  }
}

// The lock keys toggle their locks, so the player can still change them.
TEST(LockState, LockKeysToggle) {
  // One state runs through all the steps, so their order matters: each press sees the locks left
  // by those before it.
  LockState locks = kForced;
  translateKey(locks, {KeyPress::Kind::CapsLock, 0, kNoModifier});
  EXPECT_EQ(translateKey(locks, letter('A')), ch('a'));
  translateKey(locks, {KeyPress::Kind::NumLock, 0, kNoModifier});
  EXPECT_EQ(translateKey(locks, keypad('1')), ch('1'));
  translateKey(locks, {KeyPress::Kind::ScrollLock, 0, kNoModifier});
  EXPECT_TRUE(locks.scrollLock);
  // NumLock is on by now, so Shift turns the keypad's 0 into Ins, which switches insert on.
  translateKey(locks, keypad('0', kShift));
  EXPECT_TRUE(locks.insert);
}

}  // namespace
}  // namespace korv
