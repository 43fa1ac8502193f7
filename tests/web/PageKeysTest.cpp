#include "host/web/PageKeys.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/LockState.h"
#include "tests/web/FakePage.h"

namespace korv::testing {
namespace {

using std::chrono::milliseconds;
using Kind = web::PageKeyEvent::Kind;

class PageKeysTest : public ::testing::Test {
 protected:
  // What the console's keyboard makes of the waiting presses, with Caps Lock on as the game
  // forces it.
  std::vector<Key> keysWaiting() {
    std::vector<Key> keys;
    LockState locks{.capsLock = true};
    while (auto press = takeKey()) {
      if (auto key = translateKey(locks, *press)) keys.push_back(*key);
    }
    return keys;
  }
  // A press as the console's keyboard takes it: after a look, from its type-ahead queue.
  std::optional<KeyPress> takeKey() {
    pageKeys.lookForKeys();
    return typeAhead.take();
  }
  static Key chr(std::uint8_t code) { return {Key::Kind::Character, code}; }
  static Key ext(std::uint8_t code) { return {Key::Kind::Extended, code}; }

  FakePage page;
  web::PageWaits waits{page};
  web::PageKeys pageKeys{waits};
  TypeAhead typeAhead;
  PageKeysTest() { pageKeys.typeInto(&typeAhead); }
};

// The page's key events, by KeyboardEvent.code, come out in order as the PC keyboard gives them:
// the letter by the console's Caps Lock, the keypad as its editing keys, Alt and keypad digits
// as one code when Alt comes up; a key going down twice (repeat) is two presses.
TEST_F(PageKeysTest, KeyEventsGiveThePcKeysInOrder) {
  page.pressAt(milliseconds(1), "KeyA");
  page.pressAt(milliseconds(1), "KeyB", {.shift = true});
  page.pressAt(milliseconds(1), "Numpad1");
  page.eventAt(milliseconds(1), {Kind::Down, "ArrowRight", {}});
  page.eventAt(milliseconds(1), {Kind::Down, "ArrowRight", {}});
  page.eventAt(milliseconds(2), {Kind::Down, "AltLeft", {.alt = true}});
  page.pressAt(milliseconds(2), "Numpad6", {.alt = true});
  page.pressAt(milliseconds(2), "Numpad5", {.alt = true});
  page.eventAt(milliseconds(2), {Kind::Up, "AltLeft", {}});
  pageKeys.sleepUntil(milliseconds(5));

  EXPECT_EQ(keysWaiting(),
            (std::vector<Key>{chr('A'), chr('b'), ext(79), ext(77), ext(77), chr('A')}));
}

// A tap on the picture is the pointer key pressed alone, whatever modifiers the keyboard holds,
// in its place among the keys; it also ends a number being typed with Alt.
TEST_F(PageKeysTest, ATapIsThePointerKeyInItsPlace) {
  page.pressAt(milliseconds(1), "KeyA");
  page.eventAt(milliseconds(1), {Kind::Down, "AltLeft", {.alt = true}});
  page.pressAt(milliseconds(1), "Numpad6", {.alt = true});
  page.eventAt(milliseconds(1), {Kind::Tap, "", {}});
  page.eventAt(milliseconds(1), {Kind::Up, "AltLeft", {}});
  page.pressAt(milliseconds(1), "KeyB");
  pageKeys.sleepUntil(milliseconds(5));

  EXPECT_EQ(keysWaiting(), (std::vector<Key>{chr('A'), chr(' '), chr('B')}));
}

// A page that loses the keyboard while Alt is held forgets the digits typed with it.
TEST_F(PageKeysTest, LosingTheKeyboardForgetsTheAltNumber) {
  page.eventAt(milliseconds(1), {Kind::Down, "AltLeft", {.alt = true}});
  page.pressAt(milliseconds(1), "Numpad6", {.alt = true});
  page.eventAt(milliseconds(2), {Kind::Blur, "", {}});
  page.eventAt(milliseconds(3), {Kind::Up, "AltLeft", {}});
  pageKeys.sleepUntil(milliseconds(5));

  EXPECT_EQ(keysWaiting(), std::vector<Key>{});
}

// A key wait gives the browser one turn, ended by the key at its moment; a wait without a
// deadline or a key stays in that one turn; a sleep lets the key wait for later.
TEST_F(PageKeysTest, WaitsTakeOneTurnEndedByTheirKeyOrDeadline) {
  page.pressAt(milliseconds(40), "KeyA");
  pageKeys.waitForKey(milliseconds(300));
  EXPECT_EQ(page.now(), milliseconds(40));
  EXPECT_EQ(page.turns().size(), 1u);
  EXPECT_TRUE(takeKey());

  pageKeys.waitForKey(milliseconds(300));
  EXPECT_EQ(page.now(), milliseconds(300));
  EXPECT_EQ(page.turns().size(), 2u);

  page.pressAt(milliseconds(500), "KeyB");
  pageKeys.waitForKey(std::nullopt);
  EXPECT_EQ(page.now(), milliseconds(500));
  EXPECT_EQ(page.turns().size(), 3u);
  pageKeys.discardKeys();
  typeAhead.clear();

  page.pressAt(milliseconds(600), "KeyC");
  pageKeys.sleepUntil(milliseconds(1000));
  EXPECT_EQ(page.now(), milliseconds(1000));
  EXPECT_EQ(keysWaiting(), std::vector<Key>{chr('C')});
}

// A game that polls without waiting still gives the browser a turn every 10 ms, so that the key
// it polls for can arrive; it gives none while it runs for less.
TEST_F(PageKeysTest, PollingWithoutWaitingGivesTheBrowserATurnNowAndThen) {
  page.pressAt(milliseconds(35), "KeyA");
  int polls = 0;
  while (!takeKey()) {
    ++polls;
    page.run(std::chrono::microseconds(100));
  }
  EXPECT_GE(page.now(), milliseconds(35));
  EXPECT_LT(page.now(), milliseconds(45));
  EXPECT_EQ(page.turns().size(), 4u);
  EXPECT_GT(polls, 300);
}

}  // namespace
}  // namespace korv::testing
