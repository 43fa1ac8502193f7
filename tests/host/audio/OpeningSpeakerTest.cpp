#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <vector>

#include "host/audio/OpeningSpeaker.h"

namespace korv::testing {
namespace {

using std::chrono::milliseconds;

struct Heard {
  std::uint16_t divisor;
  Instant at;
  bool operator==(const Heard&) const = default;
};

class RecordingSpeaker : public Speaker {
 public:
  explicit RecordingSpeaker(std::vector<Heard>& heard) : heard_(heard) {}
  void sound(std::uint16_t divisor, Instant at) override { heard_.push_back({divisor, at}); }
  void off(Instant at) override { heard_.push_back({0, at}); }

 private:
  std::vector<Heard>& heard_;
};

// Holds the opening back until the test lets it go.
class Gate {
 public:
  void open() {
    std::lock_guard held(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  void pass() {
    std::unique_lock held(mutex_);
    changed_.wait(held, [this] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
};

// Changes made while the device opens go nowhere; once it is open they all reach it, in order.
TEST(OpeningSpeaker, IsSilentUntilTheSpeakerIsReadyThenPassesChangesOn) {
  std::vector<Heard> heard;
  Gate gate;
  OpeningSpeaker speaker([&] {
    gate.pass();
    return std::make_unique<RecordingSpeaker>(heard);
  });
  speaker.startOpening();
  speaker.sound(1000, milliseconds(1));
  speaker.off(milliseconds(2));
  EXPECT_FALSE(speaker.opened());
  EXPECT_TRUE(speaker.opening());
  gate.open();
  speaker.finishOpening();
  EXPECT_TRUE(speaker.opened());
  EXPECT_FALSE(speaker.opening());
  speaker.sound(2000, milliseconds(3));
  speaker.off(milliseconds(4));
  EXPECT_EQ(heard, (std::vector<Heard>{{2000, milliseconds(3)}, {0, milliseconds(4)}}));
}

// No device at all leaves a speaker that stays silent; closing waits for an opening in progress.
TEST(OpeningSpeaker, StaysSilentWithoutASpeakerAndClosesAfterTheOpening) {
  Gate gate;
  bool finished = false;
  {
    OpeningSpeaker speaker([&]() -> std::unique_ptr<Speaker> {
      gate.pass();
      finished = true;
      return nullptr;
    });
    speaker.startOpening();
    speaker.sound(1000, milliseconds(1));
    gate.open();
  }
  EXPECT_TRUE(finished);
}

// Nothing opens until the host asks for it, however the speaker is used meanwhile; a speaker
// never asked to open closes at once, and a second request opens nothing more.
TEST(OpeningSpeaker, OpensOnlyWhenAskedAndOnce) {
  int openings = 0;
  {
    OpeningSpeaker unasked([&]() -> std::unique_ptr<Speaker> {
      ++openings;
      return nullptr;
    });
    unasked.sound(1000, milliseconds(1));
    unasked.ring();
    unasked.finishOpening();
    EXPECT_FALSE(unasked.opening());
    EXPECT_FALSE(unasked.opened());
  }
  EXPECT_EQ(openings, 0);
  std::vector<Heard> heard;
  OpeningSpeaker speaker([&] {
    ++openings;
    return std::make_unique<RecordingSpeaker>(heard);
  });
  speaker.startOpening();
  speaker.finishOpening();
  speaker.startOpening();
  speaker.finishOpening();
  EXPECT_EQ(openings, 1);
}

}  // namespace
}  // namespace korv::testing
