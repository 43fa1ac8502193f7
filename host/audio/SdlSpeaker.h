#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "console/Speaker.h"
#include "host/audio/Bell.h"
#include "host/audio/ChangeRing.h"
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
// the next tone resumes it and starts a run afresh, the same latency after its moment. The clock
// is never held up by the audio: its changes go through a lock-free ring that the callback
// empties, and the device is resumed by a thread of the speaker's own, which may wait for SDL's
// device lock while the callback renders. The bell sounds beside the tones, from the next buffer
// on.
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

  // Blocks until every change and ring so far has been rendered and the speaker and the bell are
  // off, or until `limit` has passed; false if the limit passed first.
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
  // The device is resumed, if the callback paused it, once a tone or the bell wants to sound.
  void resumeIfPaused();
  void pauseWhenQuietLongEnough(bool quiet);
  // The audio thread tells the waits of the tests what it has rendered.
  void tellWaiters(std::size_t consumed, std::uint32_t bells, bool idle);
  void resumeWhenAsked();

  std::uint32_t deviceId_ = 0;
  std::optional<ToneRenderer> renderer_;  // the audio thread's, once the device is open

  ChangeRing inbox_;
  std::atomic<long> dropped_{0};
  // The device is paused, or the callback is about to pause it, for want of sound. Set by the
  // callback; cleared by the callback when a change came meanwhile, or by the clock's side when it
  // asks for the resumption.
  std::atomic<bool> paused_{false};
  std::atomic<std::uint32_t> bellsRung_{0};    // counts the rings of the bell
  std::atomic<std::uint32_t> resumeAsked_{0};  // counts the requests to resume the device
  std::atomic<bool> closing_{false};
  std::thread resumer_;

  // Audio thread only.
  int quietBuffers_ = 0;  // buffers rendered in a row with the speaker off and nothing waiting
  int quietBuffersBeforePause_ = 0;
  std::size_t consumed_ = 0;      // changes taken from the inbox
  std::uint32_t bellsTaken_ = 0;  // rings of the bell the renderer has sounded

  // What the tests wait for, as the audio thread last told it.
  std::mutex told_;
  std::condition_variable rendered_;
  std::size_t toldConsumed_ = 0;
  std::uint32_t toldBells_ = 0;
  bool toldIdle_ = true;
};

}  // namespace korv
