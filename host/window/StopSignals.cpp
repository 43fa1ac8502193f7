#include "host/window/StopSignals.h"

#include <signal.h>
#include <unistd.h>

#include "host/posix/ProcessSignals.h"

namespace korv::window {

namespace {

sigset_t stopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (int signal : posix::kStopSignals) sigaddset(&signals, signal);
  return signals;
}

}  // namespace

StopSignals::StopSignals(std::function<void()> stop) : stop_(std::move(stop)) {
  const sigset_t signals = stopSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  waiter_ = std::thread([this, signals] {
    for (;;) {
      int signal = 0;
      if (sigwait(&signals, &signal) != 0) continue;
      if (closing_.load()) return;
      int none = 0;
      first_.compare_exchange_strong(none, signal);
      stop_();
    }
  });
}

StopSignals::~StopSignals() {
  close();
}

// The waiter is woken by one of its own signals; the signals stay blocked, so that one arriving
// while the program ends changes nothing.
void StopSignals::close() {
  if (!waiter_.joinable()) return;
  closing_.store(true);
  pthread_kill(waiter_.native_handle(), SIGTERM);
  waiter_.join();
}

void StopSignals::endByStopSignal() {
  close();
  if (const int signal = first_.load(); signal != 0) posix::endBySignal(signal);
}

}  // namespace korv::window
