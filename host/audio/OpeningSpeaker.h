#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "console/Speaker.h"
#include "host/audio/Bell.h"

namespace korv {

// A speaker that opens on a thread of its own, so that the game need not wait for the audio
// device: until the real speaker is ready its changes go nowhere (the tones keep their lengths
// all the same, the pacing coming from the clock), and afterwards they are passed on. The opening
// starts when the host says so (once its first picture is up, so that the audio libraries do not
// compete with it), and its thread takes none of the terminal's signals. The bell rings on the
// real speaker, when it has one.
class OpeningSpeaker : public Speaker, public Bell {
 public:
  explicit OpeningSpeaker(std::function<std::unique_ptr<Speaker>()> open);
  // Waits for an opening in progress to finish, then closes the speaker.
  ~OpeningSpeaker() override;
  OpeningSpeaker(const OpeningSpeaker&) = delete;
  OpeningSpeaker& operator=(const OpeningSpeaker&) = delete;

  void sound(std::uint16_t divisor, Instant at) override;
  void off(Instant at) override;
  void ring() override;

  // Starts opening the real speaker; again, it does nothing. From the thread that owns this.
  void startOpening();
  // The opening has finished, whether a speaker came of it or not; false before it started.
  bool opened() const { return opened_.load(std::memory_order_acquire); }
  // Whether the opening started and has not finished: the audio libraries are at work.
  bool opening() const { return opening_.joinable() && !opened(); }
  // Blocks until an opening that started has finished. From the thread that owns this.
  void finishOpening();

 private:
  std::unique_ptr<Speaker> speaker_;  // written by the opening thread before `ready_`
  std::atomic<Speaker*> ready_{nullptr};
  std::atomic<Bell*> bell_{nullptr};
  std::atomic<bool> opened_{false};
  std::function<std::unique_ptr<Speaker>()> open_;
  std::thread opening_;
};

}  // namespace korv
