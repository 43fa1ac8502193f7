// The hosts' one waiting loop, on an input of the test's time: each pass is one wait, ending at
// the earliest of the deadline, the next chore and an input; due chores are served first.
#include "host/pc/WaitingLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korv::pc {
namespace {

using std::chrono::milliseconds;

// Input at moments of the test's script; a wait moves time to its wake or to the next input.
class ScriptedInput : public InputWait {
 public:
  Instant now() override { return now_; }
  void waitForInput(std::optional<Instant> wake) override {
    wakes.push_back(wake);
    std::optional<Instant> until = wake;
    if (!inputs.empty() && (!until || inputs.front() < *until)) until = inputs.front();
    ASSERT_TRUE(until) << "a wait for ever without input";
    now_ = std::max(now_, *until);
    while (!inputs.empty() && inputs.front() <= now_) {
      inputs.erase(inputs.begin());
      ++arrived;
    }
  }
  std::vector<Instant> inputs;
  std::vector<std::optional<Instant>> wakes;
  int arrived = 0;

 private:
  Instant now_{0};
};

// A chore due every `period`, noting when it was served in a log shared with other chores.
class Periodic : public Chore {
 public:
  Periodic(std::string name, Instant period, std::vector<std::string>& log)
      : name_(std::move(name)), period_(period), next_(period), log_(log) {}
  std::optional<Instant> nextDue() const override { return next_; }
  void serve(Instant now) override {
    log_.push_back(name_ + "@" + std::to_string(now.count() / 1'000'000));
    next_ = now + period_;
  }

 private:
  std::string name_;
  Instant period_;
  Instant next_;
  std::vector<std::string>& log_;
};

class WaitingLoopTest : public ::testing::Test {
 protected:
  ScriptedInput input;
  WaitingLoop loop{input};
  std::vector<std::string> log;
};

// A wait that its condition already meets, or whose deadline has passed, does not wait at all.
TEST_F(WaitingLoopTest, NoWaitWhenDoneOrPastTheDeadline) {
  loop.waitUntil(std::nullopt, [] { return true; });
  loop.waitUntil(milliseconds(0), nullptr);
  EXPECT_TRUE(input.wakes.empty());
}

// A wait to a deadline with no chore due before it is one wait; a chore due earlier wakes it
// once more, and the chores due at a wake are served in the order they were added.
TEST_F(WaitingLoopTest, OneWaitAPassWakingForTheEarliestChore) {
  loop.waitUntil(milliseconds(1), nullptr);
  EXPECT_EQ(input.wakes, (std::vector<std::optional<Instant>>{milliseconds(1)}));

  Periodic frames("frames", milliseconds(8), log);
  Periodic blink("blink", milliseconds(8), log);
  loop.add(frames);
  loop.add(blink);
  input.wakes.clear();
  loop.waitUntil(milliseconds(10), nullptr);
  EXPECT_EQ(input.wakes, (std::vector<std::optional<Instant>>{milliseconds(8), milliseconds(10)}));
  EXPECT_EQ(log, (std::vector<std::string>{"frames@8", "blink@8"}));
}

// An input ends the wait as soon as its condition holds, before the deadline.
TEST_F(WaitingLoopTest, InputEndsTheWaitWhenTheConditionHolds) {
  input.inputs = {milliseconds(3), milliseconds(5)};
  loop.waitUntil(milliseconds(100), [&] { return input.arrived == 2; });
  EXPECT_EQ(input.now(), milliseconds(5));
  EXPECT_EQ(input.wakes.size(), 2u);
}

}  // namespace
}  // namespace korv::pc
