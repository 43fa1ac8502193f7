#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "console/ToneGenerator.h"
#include "tests/fakes/ManualTime.h"
#include "tests/fakes/ManualToneClock.h"

namespace korv::testing {
namespace {

using Ticking = ManualToneClock::Ticking;

struct Play {
  int frequency;
  float duration;
};
struct Wait {
  long fineTicks;
};
struct Silence {};
struct Quiet {};
using Step = std::variant<Play, Wait, Silence, Quiet>;

// What a script of tones gave: the fine tick at which each call returned, every change of the
// speaker, and how often the clock fired.
struct Heard {
  std::vector<long> returns;
  std::vector<RecordingSpeaker::Change> changes;
  long wakeUps = 0;
};

Heard play(const std::vector<Step>& script, Ticking ticking) {
  ManualTime time;
  ManualToneClock clock(time, ticking);
  RecordingSpeaker speaker(clock);
  ToneGenerator tones(clock, speaker);
  Heard run;
  for (const Step& step : script) {
    if (const auto* p = std::get_if<Play>(&step)) tones.playTone(p->frequency, p->duration);
    if (const auto* w = std::get_if<Wait>(&step)) clock.advanceFineTicks(w->fineTicks);
    if (std::holds_alternative<Silence>(step)) tones.silence();
    if (std::holds_alternative<Quiet>(step)) tones.waitUntilQuiet();
    run.returns.push_back(clock.fineTickCount());
  }
  run.changes = speaker.changes();
  run.wakeUps = clock.wakeUps();
  return run;
}

std::vector<Step> times(int count, const std::vector<Step>& steps) {
  std::vector<Step> all;
  for (int i = 0; i < count; ++i) all.insert(all.end(), steps.begin(), steps.end());
  return all;
}

// The clock that counts the ticks between changes instead of firing at each gives the same calls
// their same fine ticks and the speaker the same changes at the same moments as the clock that
// fires every tick; and it fires at most once a change or a call.
TEST(TickingByChange, KeepsEveryReturnAndSwitchOfTheTickByTickClock) {
  struct Case {
    std::string name;
    std::vector<Step> script;
  };
  const Case cases[] = {
      {"the game's pairs", times(8, {Play{37, 0.5f}, Play{32767, 0.1f}})},
      {"tones of one tick fill the queue, empty it, and again",
       {Play{440, 1}, Play{880, 1}, Play{440, 1}, Play{880, 1}, Quiet{}, Play{440, 1}, Play{880, 1},
        Quiet{}}},
      {"tones of two ticks, a pause that lets the queue run dry",
       {Play{440, 2}, Play{880, 2}, Play{440, 2}, Wait{70}, Play{440, 2}, Wait{200}, Play{880, 2},
        Quiet{}}},
      {"a tone of 18.2 ticks with short ones behind it",
       {Play{440, 18.2f}, Play{880, 0.5f}, Play{440, 0.1f}, Play{880, 1}, Play{37, 0.5f}, Quiet{}}},
      {"silence in the middle of tones",
       {Play{440, 18.2f}, Play{880, 2}, Wait{100}, Silence{}, Play{440, 0.5f}, Wait{3}, Silence{},
        Play{440, 1}, Play{880, 0.5f}, Play{440, 0.5f}, Silence{}, Play{74, 0.5f}, Quiet{}}},
      {"tones of a single fine tick", times(5, {Play{1000, 0.05f}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Heard everyTick = play(c.script, Ticking::EveryTick);
    const Heard byChange = play(c.script, Ticking::ByChange);
    EXPECT_EQ(byChange.returns, everyTick.returns);
    EXPECT_EQ(byChange.changes, everyTick.changes);
    EXPECT_LE(byChange.wakeUps, static_cast<long>(everyTick.changes.size() + c.script.size()));
  }
}

}  // namespace
}  // namespace korv::testing
