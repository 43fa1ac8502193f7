#pragma once

#include <pthread.h>

#include <atomic>
#include <functional>
#include <thread>

namespace korv::window {

// TERM, INT, HUP and QUIT end the program in the window as they do in the terminal: through the
// game's one way out, and then the process by that same signal. They are blocked in every thread
// of the process, which must not yet have started any other thread, and a thread of their own
// takes them and calls `stop` on each, outside any signal handler.
class StopSignals {
 public:
  explicit StopSignals(std::function<void()> stop);
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // Once the game has ended: when a stop signal ended it, ends the process by that signal, so that
  // whoever started it sees 128 + its number. Returns otherwise, the signals still blocked.
  void endByStopSignal();

 private:
  void close();

  std::function<void()> stop_;
  std::atomic<bool> closing_{false};
  std::atomic<int> first_{0};  // the first stop signal that came, or 0
  std::thread waiter_;
};

}  // namespace korv::window
