#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

#include "console/ToneClock.h"
#include "host/audio/Bell.h"
#include "host/audio/ToneRenderer.h"

namespace korv {

// Which of SDL's drivers and devices to open; none given means SDL's own choice.
struct SdlDevice {
  const char* driver = nullptr;
  const char* name = nullptr;  // for the disk driver, the file to write
};

// The speaker through SDL2 audio: the tone clock's changes go to SDL's audio thread, which renders
// them as a square wave of 1193180 / divisor Hz a constant latency after the clock's fine ticks.
// After a spell of silence the device is paused, so that no callback runs while the game waits;
// the next tone resumes it and starts a run afresh, the same latency after its moment. The bell
// sounds beside the tones, from the next buffer on.
class SdlSpeaker : public Speaker, public Bell {
 public:
  // Opens the device and starts it playing silence; nothing when no device opens. Keeps SDL's log
  // and the ALSA library's error messages off the terminal, and SDL's hands off the signals.
  static std::unique_ptr<SdlSpeaker> open(const SdlDevice& device);
  static std::unique_ptr<SdlSpeaker> open() { return open(SdlDevice{}); }
  ~SdlSpeaker() override;
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;

  void sound(std::uint16_t divisor, Instant at) override;
  void off(Instant at) override;
  void ring() override;

  // Blocks until every change so far has been rendered and the speaker is off, or until `limit`
  // has passed; false if the limit passed first.
  bool waitUntilRendered(Instant limit);
  // Blocks until the device has paused for want of sound, or until `limit` has passed.
  bool waitUntilPaused(Instant limit);

  int sampleRate() const { return renderer_->sampleRate(); }
  Instant latency() const { return renderer_->latency(); }
  // Changes dropped because the audio thread fell too far behind.
  long dropped();

  // How long the speaker stays off, nothing waiting, before the device is paused.
  static constexpr Instant kQuietBeforePause = std::chrono::milliseconds(150);

 private:
  SdlSpeaker() = default;
  static void fill(void* self, std::uint8_t* stream, int bytes);
  void fill(std::uint8_t* stream, int bytes);
  void arrive(ToneRenderer::Change change);
  void resume();
  void pauseWhenQuietLongEnough(bool quiet);

  static constexpr std::size_t kInboxSlots = 64;

  std::uint32_t deviceId_ = 0;
  std::optional<ToneRenderer> renderer_;

  std::mutex mutex_;  // the inbox, the renderer and the counters, shared with the audio thread
  std::condition_variable rendered_;
  std::array<ToneRenderer::Change, kInboxSlots> inbox_{};
  std::size_t arrived_ = 0;
  bool bellRung_ = false;  // the bell was rung since the last buffer
  long dropped_ = 0;
  int quietBuffers_ = 0;  // buffers rendered in a row with the speaker off and nothing waiting
  int quietBuffersBeforePause_ = 0;
  bool paused_ = false;
};

}  // namespace korv
