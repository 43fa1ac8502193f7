#pragma once

#include <signal.h>

#include <array>

namespace korv::posix {

// The signals a thread raises against itself by a fault: they end the program, after the
// terminal is restored, and no thread may block them.
inline constexpr std::array kFatalSignals = {SIGSEGV, SIGBUS,  SIGFPE, SIGILL,
                                             SIGABRT, SIGTRAP, SIGSYS};

// The signals by which a program is asked from outside to end: a host ends the game through its
// one way out, gives back what it holds, then ends the process by the signal itself.
inline constexpr std::array kStopSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

// Ends the process by `signal` with its default action, as if it had never been caught, so that
// a shell sees 128 + its number.
[[noreturn]] void endBySignal(int signal);

}  // namespace korv::posix
