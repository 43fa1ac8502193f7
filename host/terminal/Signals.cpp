#include "host/terminal/Signals.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "host/posix/ProcessSignals.h"
#include "host/terminal/Terminal.h"

namespace korv::terminal {

namespace {

volatile sig_atomic_t stopSignal = 0;  // the first of the stop signals that came, or 0
volatile sig_atomic_t suspendAsked = 0;
volatile sig_atomic_t resumeAsked = 0;
volatile sig_atomic_t resizeAsked = 0;
int wakeRead = -1;
int wakeWrite = -1;

using posix::kStopSignals;
constexpr std::array kJobSignals = {SIGTSTP, SIGCONT, SIGWINCH};
using posix::kFatalSignals;

// Room for the fatal-signal handler when the stack itself overflowed.
alignas(16) char alternateStack[64 * 1024];

void noteSignal(int signal) {
  const int savedErrno = errno;
  switch (signal) {
    case SIGTSTP:
      suspendAsked = 1;
      break;
    case SIGCONT:
      resumeAsked = 1;
      break;
    case SIGWINCH:
      resizeAsked = 1;
      break;
    default:
      if (stopSignal == 0) stopSignal = signal;
      break;
  }
  const char byte = 1;
  [[maybe_unused]] const ssize_t ignored = ::write(wakeWrite, &byte, 1);
  errno = savedErrno;
}

void dieOfSignal(int signal) {
  Terminal::leaveFromSignal();
  // The handler was reset on entry: the signal, raised again, ends the process once this returns.
  ::raise(signal);
}

void handle(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
}

}  // namespace

bool Signals::install() {
  int fds[2];
  if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) return false;
  wakeRead = fds[0];
  wakeWrite = fds[1];
  for (int signal : kStopSignals) handle(signal, noteSignal, SA_RESTART);
  for (int signal : kJobSignals) handle(signal, noteSignal, SA_RESTART);
  stack_t stack{};
  stack.ss_sp = alternateStack;
  stack.ss_size = sizeof alternateStack;
  ::sigaltstack(&stack, nullptr);
  for (int signal : kFatalSignals) handle(signal, dieOfSignal, SA_RESETHAND | SA_ONSTACK);
  return true;
}

int Signals::wakeDescriptor() const {
  return wakeRead;
}

SignalRequests Signals::take() {
  char drain[64];
  while (::read(wakeRead, drain, sizeof drain) > 0) {
  }
  SignalRequests requests;
  // A signal arriving while its request is acted on is merged into it or seen at the next look.
  const auto takeFlag = [](volatile sig_atomic_t& flag) {
    if (!flag) return false;
    flag = 0;
    return true;
  };
  requests.stop = stopSignal != 0;  // stays set: every later wait ends the program too
  requests.suspend = takeFlag(suspendAsked);
  requests.resume = takeFlag(resumeAsked);
  requests.resize = takeFlag(resizeAsked);
  return requests;
}

void Signals::endByStopSignal() {
  // From here on the signals act on the process as on any other; one that comes meanwhile is
  // either noted before or acts by itself after.
  for (int signal : kStopSignals) handle(signal, SIG_DFL, 0);
  for (int signal : kJobSignals) handle(signal, SIG_DFL, 0);
  if (stopSignal != 0) posix::endBySignal(stopSignal);
}

void Signals::stopProcess() {
  handle(SIGTSTP, SIG_DFL, 0);
  ::raise(SIGTSTP);
  handle(SIGTSTP, noteSignal, SA_RESTART);
}

}  // namespace korv::terminal
