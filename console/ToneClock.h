#pragma once

#include <cstdint>
#include <functional>

namespace korv {

// Receives the tone clock's fine ticks (2048/1193180 s apart).
class FineTickSink {
 public:
  virtual ~FineTickSink() = default;
  virtual void fineTick() = 0;
};

// The tone clock's time source: real (a thread on monotonic deadlines) or manual (tests).
class ToneClock {
 public:
  virtual ~ToneClock() = default;
  // Starts calling sink.fineTick() at every fine tick, the first one period after the start.
  virtual void start(FineTickSink& sink) = 0;
  // Stops the ticks; may be called from inside fineTick().
  virtual void stop() = 0;
  // Blocks the caller until ready() holds; ready() is tested again after every fine tick.
  virtual void waitUntil(const std::function<bool()>& ready) = 0;
};

// The speaker follows the tone clock: on with a divisor of the 1193180 Hz base clock when a tone
// starts, a new divisor at each switch, off at silence. Called from the clock's thread.
class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void sound(std::uint16_t divisor) = 0;
  virtual void off() = 0;
};

}  // namespace korv
