#pragma once

#include <pthread.h>

#include <atomic>
#include <functional>
#include <thread>

namespace korv::window {

// TERM, INT, HUP and QUIT end the program in the window as they do in the terminal. They are
// blocked in every thread of the process, which must not yet have started any other thread, and a
// thread of their own takes them and calls `stop` on each, outside any signal handler.
class StopSignals {
 public:
  explicit StopSignals(std::function<void()> stop);
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

 private:
  std::function<void()> stop_;
  std::atomic<bool> closing_{false};
  std::thread waiter_;
};

}  // namespace korv::window
