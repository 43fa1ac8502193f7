#pragma once

#include <signal.h>

#include <array>

namespace korv::posix {

// The signals a thread raises against itself by a fault: they end the program, after the
// terminal is restored, and no thread may block them.
inline constexpr std::array kFatalSignals = {SIGSEGV, SIGBUS,  SIGFPE, SIGILL,
                                             SIGABRT, SIGTRAP, SIGSYS};

}  // namespace korv::posix
