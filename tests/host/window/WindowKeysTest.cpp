#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "console/ConsoleError.h"
#include "host/window/WindowKeys.h"

namespace korv::window {
namespace {

using std::chrono::milliseconds;

constexpr KeyPress kA{KeyPress::Kind::Letter, 'A', kNoModifier};
constexpr KeyPress kB{KeyPress::Kind::Letter, 'B', kShift};

// The window's keys as the game's keyboard reads them: into its type-ahead queue.
class WindowKeysTest : public ::testing::Test {
 protected:
  WindowKeysTest() { keys.typeInto(&queue); }
  std::optional<KeyPress> takeKey() {
    keys.lookForKeys();
    return queue.take();
  }
  // As the keyboard discards: what came is pushed, then the queue is emptied.
  void discardKeys() {
    keys.discardKeys();
    queue.clear();
  }

  WindowKeys keys;
  TypeAhead queue;
};

// Keys come out in the order the window's thread put them in; a wait for a key ends when one
// comes from the other thread, whether it came before the wait began or during it, long before
// its deadline.
TEST_F(WindowKeysTest, DeliversKeysInOrderAndWakesAWaitWhenOneComes) {
  keys.put(kA);
  keys.put(kB);
  EXPECT_EQ(takeKey(), kA);
  EXPECT_EQ(takeKey(), kB);
  EXPECT_EQ(takeKey(), std::nullopt);

  std::thread window([&] { keys.put(kA); });
  const Instant before = keys.now();
  keys.waitForKey(before + std::chrono::seconds(10));
  window.join();
  EXPECT_LT(keys.now() - before, std::chrono::seconds(5));
  EXPECT_EQ(takeKey(), kA);
}

// A wait without a key ends at its deadline; a sleep lets keys that come meanwhile wait for the
// next take; discarding empties the queue.
TEST_F(WindowKeysTest, SleepsToTheDeadlineAndKeepsKeysThatCome) {
  const Instant start = keys.now();
  keys.waitForKey(start + milliseconds(30));
  EXPECT_GE(keys.now(), start + milliseconds(30));
  keys.put(kA);
  keys.sleepUntil(keys.now() + milliseconds(30));
  EXPECT_EQ(takeKey(), kA);
  keys.put(kB);
  discardKeys();
  EXPECT_EQ(takeKey(), std::nullopt);
}

// Once the window is closed, every operation of the game's thread ends the program with status 0,
// a wait under way when it closes included (or begun just after), and it stays so.
TEST_F(WindowKeysTest, EndsTheProgramFromEveryWaitOnceStopped) {
  std::thread window([&] { keys.stop(); });
  EXPECT_THROW(keys.waitForKey(std::nullopt), ProgramEnd);
  window.join();
  keys.put(kA);
  EXPECT_THROW(keys.lookForKeys(), ProgramEnd);
  EXPECT_THROW(keys.sleepUntil(keys.now() + std::chrono::seconds(10)), ProgramEnd);
  EXPECT_THROW(keys.discardKeys(), ProgramEnd);
  try {
    keys.waitForKey(keys.now() + std::chrono::seconds(10));
    ADD_FAILURE() << "the wait went on";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 0);
  }
}

// Keys beyond the type-ahead limit are lost; those before it stay.
TEST_F(WindowKeysTest, LosesKeysBeyondTheTypeAheadLimit) {
  for (std::size_t i = 0; i <= TypeAhead::kLimit; ++i) keys.put(i == 0 ? kB : kA);
  std::size_t taken = 0;
  EXPECT_EQ(takeKey(), kB);
  while (takeKey()) ++taken;
  EXPECT_EQ(taken + 1, TypeAhead::kLimit);
}

// The window's thread holds its first events until the game's keyboard takes presses: a key of
// the very first event waits in the queue, however late the keyboard comes.
TEST(WindowKeysBeforeTheKeyboard, KeepTheFirstKeys) {
  WindowKeys keys;
  std::thread window([&] {
    keys.awaitKeyboard();
    keys.put(kA);
  });
  TypeAhead queue;
  keys.typeInto(&queue);
  keys.waitForKey(keys.now() + std::chrono::seconds(10));
  window.join();
  EXPECT_EQ(queue.take(), kA);
}

}  // namespace
}  // namespace korv::window
