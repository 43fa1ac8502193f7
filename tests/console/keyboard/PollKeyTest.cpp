#include <gtest/gtest.h>

#include "console/KeyCodes.h"
#include "console/Keyboard.h"
#include "tests/console/keyboard/KeyboardFixture.h"

namespace korv::testing {
namespace {

class PollKey : public KeyboardFixture {};

Text extendedText(std::uint8_t code) {
  return Text{'\0', static_cast<char>(code)};
}

// pollKey never waits: with no key, and with a key that comes a moment later, it answers "" at
// once, without the clock moving on.
TEST_F(PollKey, ReturnsNothingAtOnceWhenNoKeyWaits) {
  keys.typeAt(std::chrono::milliseconds(1), ScriptedKeys::character('a'));
  EXPECT_EQ(keyboard.pollKey(), "");
  EXPECT_EQ(time.now(), Instant::zero());
}

// Character and extended keys in the order typed, one a call, then nothing; Ctrl+C is the
// character 3 here and codes above 127 keep their value.
TEST_F(PollKey, CharacterThenExtendedThenNothing) {
  keys.type('a').typeExtended(scan::kRight).type(chr::kCtrlC).type(ScriptedKeys::character(234));
  EXPECT_EQ(keyboard.pollKey(), "a");
  EXPECT_EQ(keyboard.pollKey(), extendedText(scan::kRight));
  EXPECT_EQ(keyboard.pollKey(), "\x03");
  EXPECT_EQ(firstCode(keyboard.pollKey()), 234);
  EXPECT_EQ(keyboard.pollKey(), "");
}

// Dropped keys are consumed and the next key is reported in the same call.
TEST_F(PollKey, DroppedKeysAreSkipped) {
  keys.type(ScriptedKeys::character(253))
      .type(ScriptedKeys::character(224))
      .type(ScriptedKeys::character(240))
      .type(KeyPress{KeyPress::Kind::Break, 0, kCtrl})
      .type(KeyPress{KeyPress::Kind::Keypad, '5', kNoModifier})
      .type(KeyPress{KeyPress::Kind::CapsLock, 0, kNoModifier})
      .type('x')
      .type(ScriptedKeys::character(253));
  EXPECT_EQ(keyboard.pollKey(), "x");
  EXPECT_EQ(keyboard.pollKey(), "");
  EXPECT_EQ(keys.keysLeft(), 0u);
}

// waitKey blocks until pollKey would report a key, skipping dropped ones.
TEST_F(PollKey, WaitKeyBlocksForTheNextReportedKey) {
  const Instant later = std::chrono::seconds(3);
  keys.typeAt(std::chrono::seconds(1), KeyPress{KeyPress::Kind::Break, 0, kCtrl})
      .typeAt(later, ScriptedKeys::extended(scan::kF1));
  EXPECT_EQ(keyboard.waitKey(), extendedText(scan::kF1));
  EXPECT_EQ(time.now(), later);
}

// After forceCapsLock the letters come as capitals (small with Shift) and the keypad as its
// editing keys, so the keypad's 1 is End while the main row's 1 stays "1".
TEST_F(PollKey, SeesKeysThroughTheForcedLocks) {
  keyboard.forceCapsLock();
  keys.type(KeyPress{KeyPress::Kind::Letter, 'Y', kNoModifier})
      .type(KeyPress{KeyPress::Kind::Letter, 'Y', kShift})
      .type(KeyPress{KeyPress::Kind::Keypad, '1', kNoModifier})
      .type('1');
  EXPECT_EQ(keyboard.pollKey(), "Y");
  EXPECT_EQ(keyboard.pollKey(), "y");
  EXPECT_EQ(keyboard.pollKey(), extendedText(scan::kEnd));
  EXPECT_EQ(keyboard.pollKey(), "1");
}

}  // namespace
}  // namespace korv::testing
