#pragma once

#include <sys/types.h>
#include <time.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

#include "bench/program/PtyGame.h"

namespace korv::bench {

// What a running process has cost so far, read from outside it.
struct ProcessSample {
  Clock::time_point wall;
  std::chrono::nanoseconds cpu{0};  // the process's CPU clock: every thread, user and system
  long statTicks = 0;               // utime + stime of /proc/PID/stat, in clock ticks
  std::uint64_t writeCalls = 0;     // syscw of /proc/PID/io: write system calls, every thread
  std::uint64_t bytesRead = 0;      // bytes read from the terminal's master side so far
  // voluntary_ctxt_switches of the tone clock's thread (korv-clock in /proc/PID/task/*/comm):
  // each is one sleep of that thread, ended by one wake-up
  std::uint64_t clockWakeUps = 0;
  // voluntary_ctxt_switches of each thread of the process (the audio's among them), by its id
  std::map<std::string, std::uint64_t> threadWakeUps;
};

// The difference of two samples.
struct ProcessCost {
  double wallSeconds = 0;
  double cpuSeconds = 0;
  long statTicks = 0;
  std::uint64_t writeCalls = 0;
  std::uint64_t bytes = 0;
  std::uint64_t clockWakeUps = 0;
  // Of the threads that lived at the end; one that ended meanwhile takes its own with it.
  std::uint64_t threadWakeUps = 0;

  ProcessCost& operator+=(const ProcessCost& other);
  double cpuPercent() const { return wallSeconds > 0 ? 100 * cpuSeconds / wallSeconds : 0; }
  double statPercent() const;
};

class ProcessMeter {
 public:
  // The game on its terminal: the bytes read from it count too.
  explicit ProcessMeter(const PtyGame& game);
  // Any process of the bench's own.
  explicit ProcessMeter(pid_t pid);

  ProcessSample sample() const;
  // The peak resident set (VmHWM of /proc/PID/status) in KiB.
  long peakResidentKib() const;
  // The names of the process's threads (/proc/PID/task/*/comm), comma-separated.
  std::string threadNames() const;
  // Whether a mapped file's path (/proc/PID/maps) contains `name`.
  bool maps(const std::string& name) const;

 private:
  std::uint64_t clockWakeUps() const;
  std::map<std::string, std::uint64_t> threadWakeUps() const;

  pid_t pid_;
  const PtyGame* game_ = nullptr;
  clockid_t cpuClock_{};
  mutable std::string clockTask_;  // /proc/PID/task/TID of the tone clock's thread, once found
};

ProcessCost operator-(const ProcessSample& after, const ProcessSample& before);

long clockTicksPerSecond();

}  // namespace korv::bench
