#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "console/Speaker.h"
#include "console/ToneClock.h"

namespace korv {

struct ToneEntry {
  std::uint16_t divisor = 0;
  std::uint16_t fineTicks = 0;  // at least 1
};

// The speaker service: square-wave tones played strictly one after another from the tone clock,
// pacing the caller so that it never runs more than about two tones ahead of what is heard.
class ToneGenerator : public FineTickSink {
 public:
  ToneGenerator(ToneClock& clock, Speaker& speaker);
  ~ToneGenerator() override;
  ToneGenerator(const ToneGenerator&) = delete;
  ToneGenerator& operator=(const ToneGenerator&) = delete;

  // Queues a tone of `frequencyHz` for `durationTicks` clock ticks, first waiting while the
  // speaker has more than a tone's work ahead of it. Throws ConsoleError on bad arguments.
  void playTone(int frequencyHz, float durationTicks);
  // Cuts the sounding tone off, drops the waiting ones and stops the clock.
  void silence();
  // Blocks until every queued tone has played and the clock has stopped.
  void waitUntilQuiet();

  // One step of the tone clock; runs with the clock held.
  void fineTick(Instant tickTime) override;
  // Every tick before the sounding tone's last only counts it down.
  std::int64_t ticksToNextChange() const override;
  void countTicks(std::int64_t count) override;

 private:
  // At most two tones ever wait: the pacing wait lets a call append only when one waits or none.
  static constexpr std::uint16_t kQueueSlots = 2;

  void append(ToneEntry entry);
  ToneEntry takeOldest();
  void silenceHeld(Instant at);
  // Fine ticks until the pacing wait may end: at most one tone waiting and the sounding one, if
  // any, at its last fine tick.
  std::int64_t ticksUntilRoom() const;
  // Fine ticks until the clock has played every queued tone and stopped.
  std::int64_t ticksUntilQuiet() const;
  // Fine ticks until the sounding tone ends and the oldest waiting one is taken (or silence).
  std::int64_t ticksUntilSwitch() const { return std::max<std::int64_t>(ticksLeft, 1); }

  ToneClock& clock_;
  Speaker& speaker_;

  std::array<ToneEntry, kQueueSlots> toneQueue{};  // ring of waiting tones, oldest at queueHead
  std::uint16_t queueHead = 0;
  std::uint16_t waitingCount = 0;  // entries in toneQueue
  std::uint16_t ticksLeft = 0;     // fine ticks left of the sounding tone; 0 when none sounds
  bool clockRunning = false;       // the tone clock runs and the speaker is on
};

}  // namespace korv
