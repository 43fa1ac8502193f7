#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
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
// After a spell of silence the device rests: it is closed and SDL's audio stopped, so that no
// audio thread of SDL's (a paused device's thread writes silence all the same, and ALSA's device
// watcher wakes ten times a second) runs while the game waits. The next tone or the bell wakes
// it: SDL's audio starts again, the device opens on the same driver and device, and the tone
// starts a run afresh, the same latency after its moment. The clock is never held up by the
// audio: its changes go through a lock-free ring that the callback empties, and the device rests
// and wakes on a thread of the speaker's own, the keeper, which alone opens, closes and resumes
// it. The bell sounds beside the tones, from the next buffer on.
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
  // Blocks until the device rests (closed, SDL's audio stopped) for want of sound, or until
  // `limit` has passed; false if the limit passed first.
  bool waitUntilResting(Instant limit);

  // The stream of the device's latest opening, as the callback has filled it so far; SDL may
  // have written buffers of silence before the first of them.
  struct OpenedStream {
    Instant opening{0};         // how long the opening took
    Instant firstBuffer{0};     // when the callback filled its first buffer, on the steady clock
    std::int64_t rendered = 0;  // samples the callback has filled since
  };
  OpenedStream lastStream();
  // Times the device has woken from a rest.
  int wakings();

  int sampleRate() const { return renderer_->sampleRate(); }
  Instant latency() const { return renderer_->latency(); }
  // Changes dropped because the audio thread fell too far behind, or the device did not wake.
  long dropped();

  // How long the speaker stays off, nothing waiting, before the device rests.
  static constexpr Instant kQuietBeforeRest = std::chrono::milliseconds(150);

 private:
  explicit SdlSpeaker(const SdlDevice& device);
  static void fill(void* self, std::uint8_t* stream, int bytes);
  void fill(std::uint8_t* stream, int bytes);
  void arrive(ToneRenderer::Change change);
  // Asks the keeper to wake the device, if the callback sent it to rest.
  void wakeIfResting();
  void restWhenQuietLongEnough(bool quiet);
  // The audio thread tells the waits of the tests what it has rendered.
  void tellWaiters(std::size_t consumed, std::uint32_t bells, bool idle,
                   const OpenedStream& stream);
  void tellResting(bool resting);

  // The keeper's: SDL's audio and the device, started and opened playing, or closed and stopped.
  bool startDevice(bool waking);
  void stopDevice();
  void keepDevice();
  void settleDevice();

  // Which driver and device to open again at each waking.
  std::optional<std::string> driver_;
  std::optional<std::string> name_;

  std::uint32_t deviceId_ = 0;            // the keeper's; 0 while the device rests
  std::optional<ToneRenderer> renderer_;  // the audio thread's, once the device is open

  ChangeRing inbox_;
  std::atomic<long> dropped_{0};
  // The device rests, or is about to, for want of sound. Set by the callback when it pauses the
  // device; cleared by the callback when a change came meanwhile, or by the clock's side when it
  // asks for the waking. The keeper brings the device to what it says.
  std::atomic<bool> resting_{false};
  // The device did not open again after a rest: the speaker is silent from then on.
  std::atomic<bool> lost_{false};
  std::atomic<std::uint32_t> bellsRung_{0};    // counts the rings of the bell
  std::atomic<std::uint32_t> keeperAsked_{0};  // counts the requests to the keeper
  std::atomic<bool> closing_{false};
  std::thread keeper_;

  // Audio thread only.
  int quietBuffers_ = 0;  // buffers rendered in a row with the speaker off and nothing waiting
  int quietBuffersBeforeRest_ = 0;
  std::size_t consumed_ = 0;      // changes taken from the inbox
  std::uint32_t bellsTaken_ = 0;  // rings of the bell the renderer has sounded
  bool streamStarting_ = false;   // set by the keeper at each opening, before any callback
  OpenedStream stream_;

  // What the tests wait for, as the audio thread and the keeper last told it.
  std::mutex told_;
  std::condition_variable changed_;
  std::size_t toldConsumed_ = 0;
  std::uint32_t toldBells_ = 0;
  bool toldIdle_ = true;
  bool toldResting_ = false;
  int toldWakings_ = 0;
  OpenedStream toldStream_;
};

}  // namespace korv
