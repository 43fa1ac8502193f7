#include "host/window/StopSignals.h"

#include <signal.h>
#include <unistd.h>

namespace korv::window {

namespace {

sigset_t stopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) sigaddset(&signals, signal);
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
  const int signal = first_.load();
  if (signal == 0) return;
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
  ::_exit(128 + signal);  // not reached: the signal's default action ends the process
}

}  // namespace korv::window
