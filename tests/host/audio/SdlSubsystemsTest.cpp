#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "host/audio/SdlSpeaker.h"
#include "host/sdl/SdlSubsystems.h"

namespace korv::testing {
namespace {

// SDL's events, which its audio and its video both start: another thread starts and ends them
// (as the window's video does) without a pause while the speaker's keeper ends and starts its
// audio at every rest and waking. Each time the other thread holds the events, their queue takes
// an event: a start or an end counted over another's leaves the queue shut under it (the event
// refused, SDL's count of users left above nought, or the push hung on a lock SDL freed).
TEST(SdlSubsystems, EventsStayOpenForEachUserThroughRestsAndWakings) {
  constexpr int kWakings = 20;
  const auto limit = std::chrono::seconds(5);
  auto speaker = SdlSpeaker::open({"dummy", nullptr});
  ASSERT_NE(speaker, nullptr);
  std::atomic<bool> done{false};
  std::atomic<long> refused{0};
  std::atomic<long> rounds{0};
  std::thread other([&] {
    while (!done.load()) {
      if (!sdl::SdlSubsystems().start(SDL_INIT_EVENTS)) {
        refused.fetch_add(1);
        continue;
      }
      SDL_Event event{};
      event.type = SDL_USEREVENT;
      if (SDL_PushEvent(&event) != 1) refused.fetch_add(1);
      SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
      sdl::SdlSubsystems().quit(SDL_INIT_EVENTS);
      rounds.fetch_add(1);
    }
    SDL_TLSCleanup();
  });
  for (int waking = 0; waking < kWakings; ++waking) {
    SCOPED_TRACE(waking);
    ASSERT_TRUE(speaker->waitUntilResting(limit));
    speaker->ring();
    ASSERT_TRUE(speaker->waitUntilRendered(limit));
  }
  done.store(true);
  other.join();
  speaker.reset();
  EXPECT_GT(rounds.load(), 0);
  EXPECT_EQ(refused.load(), 0);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0U);
}

}  // namespace
}  // namespace korv::testing
