/*
 * Reads a process's running totals from its CPU clock and its /proc files, and turns two such
 * readings into the cost of the time between them. A caller samples before and after a stretch of
 * work and subtracts the earlier sample from the later; costs of several stretches can then be
 * summed. A value missing from a /proc file counts as 0, whereas a task directory that cannot be
 * opened throws, so samples have to be taken while the process still exists.
 */
#include "bench/program/ProcessFigures.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace korv::bench {

namespace {

// Reads to the end of the stream because /proc files report no useful size beforehand. A file that
// cannot be opened gives an empty string.
std::string procFile(pid_t pid, const char* name) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/" + name);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// utime and stime, fields 14 and 15 of /proc/PID/stat; the name in field 2 may hold blanks, so
// the fields are counted from its closing parenthesis.
long statTicksOf(pid_t pid) {
  const std::string stat = procFile(pid, "stat");
  // The last parenthesis is the one that counts, since the name may hold some itself: in "42 (a)
  // b) S 1" the name is "a) b".
  const std::size_t nameEnd = stat.rfind(')');
  if (nameEnd == std::string::npos) return 0;
  // Skips the parenthesis and the blank after it, so the first field read is number 3, the state.
  std::istringstream fields(stat.substr(nameEnd + 2));
  std::string field;
  long utime = 0;
  long stime = 0;
  for (int number = 3; fields >> field; ++number) {
    if (number == 14) utime = std::stol(field);
    if (number == 15) {
      stime = std::stol(field);
      break;
    }
  }
  return utime + stime;
}

// A "Name: value" line of a /proc file.
std::uint64_t procValue(const std::string& text, const std::string& name) {
  // The first match wins, even inside a longer name, so a caller puts a newline in front where
  // that matters. stoull skips the blanks and stops at the unit: "VmHWM:   5120 kB" gives 5120.
  const std::size_t at = text.find(name + ":");
  if (at == std::string::npos) return 0;
  return std::stoull(text.substr(at + name.size() + 1));
}

}  // namespace

ProcessCost& ProcessCost::operator+=(const ProcessCost& other) {
  wallSeconds += other.wallSeconds;
  cpuSeconds += other.cpuSeconds;
  statTicks += other.statTicks;
  writeCalls += other.writeCalls;
  bytes += other.bytes;
  clockWakeUps += other.clockWakeUps;
  threadWakeUps += other.threadWakeUps;
  return *this;
}

double ProcessCost::statPercent() const {
  // With 100 ticks a second, 6 ticks in 3 s are 2 %. One tick is then a third of a percent, which
  // makes this much coarser than the CPU clock.
  return wallSeconds > 0 ? 100.0 * static_cast<double>(statTicks) /
                               static_cast<double>(clockTicksPerSecond()) / wallSeconds
                         : 0;
}

// Only the address is kept, so the game must outlive the meter.
ProcessMeter::ProcessMeter(const PtyGame& game) : ProcessMeter(game.pid()) {
  game_ = &game;
}

ProcessMeter::ProcessMeter(pid_t pid) : pid_(pid) {
  if (::clock_getcpuclockid(pid, &cpuClock_) != 0) {
    throw std::runtime_error("no CPU clock for the measured process");
  }
}

ProcessSample ProcessMeter::sample() const {
  ProcessSample s;
  timespec cpu{};
  ::clock_gettime(cpuClock_, &cpu);
  s.cpu = std::chrono::seconds(cpu.tv_sec) + std::chrono::nanoseconds(cpu.tv_nsec);
  s.statTicks = statTicksOf(pid_);
  s.writeCalls = procValue(procFile(pid_, "io"), "syscw");
  s.bytesRead = game_ != nullptr ? game_->bytesRead() : 0;
  s.clockWakeUps = clockWakeUps();
  s.threadWakeUps = threadWakeUps();
  // Taken last in every sample: the time spent reading /proc lies before it at both ends and so
  // largely cancels out in a difference.
  s.wall = Clock::now();
  return s;
}

std::uint64_t ProcessMeter::clockWakeUps() const {
  // The thread is searched for again at each sample until it is found, as it may start late; from
  // then on its path is reused.
  if (clockTask_.empty()) {
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid_) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks)) {
      std::ifstream comm(task.path() / "comm");
      std::string name;
      if (std::getline(comm, name) && name == "korv-clock") clockTask_ = task.path();
    }
    if (clockTask_.empty()) return 0;
  }
  std::ifstream file(clockTask_ + "/status");
  std::stringstream text;
  text << file.rdbuf();
  return procValue(text.str(), "\nvoluntary_ctxt_switches");  // not nonvoluntary_...
}

std::map<std::string, std::uint64_t> ProcessMeter::threadWakeUps() const {
  std::map<std::string, std::uint64_t> wakeUps;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid_) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks)) {
    std::ifstream file(task.path() / "status");
    std::stringstream text;
    text << file.rdbuf();
    // Keyed by thread id, so threads of the same name stay apart and a later sample can be matched
    // to this one.
    wakeUps[task.path().filename()] = procValue(text.str(), "\nvoluntary_ctxt_switches");
  }
  return wakeUps;
}

long ProcessMeter::peakResidentKib() const {
  return static_cast<long>(procValue(procFile(pid_, "status"), "VmHWM"));
}

std::string ProcessMeter::threadNames() const {
  std::vector<std::string> names;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid_) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks)) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    if (std::getline(comm, name)) names.push_back(name);
  }
  // Sorted so that the list does not depend on directory order; threads sharing a name are each
  // listed.
  std::sort(names.begin(), names.end());
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  return list;
}

bool ProcessMeter::maps(const std::string& name) const {
  return procFile(pid_, "maps").find(name) != std::string::npos;
}

// The later sample goes on the left: the counters are unsigned and would wrap round the other way.
ProcessCost operator-(const ProcessSample& after, const ProcessSample& before) {
  ProcessCost cost;
  cost.wallSeconds = std::chrono::duration<double>(after.wall - before.wall).count();
  cost.cpuSeconds = std::chrono::duration<double>(after.cpu - before.cpu).count();
  cost.statTicks = after.statTicks - before.statTicks;
  cost.writeCalls = after.writeCalls - before.writeCalls;
  cost.bytes = after.bytesRead - before.bytesRead;
  cost.clockWakeUps = after.clockWakeUps - before.clockWakeUps;
  // A thread absent from the earlier sample counts from 0. From {7: 10, 8: 4} to {7: 15, 9: 2} the
  // sum is 5 + 2 = 7, and thread 8, gone by then, adds nothing.
  for (const auto& [thread, wakeUps] : after.threadWakeUps) {
    const auto earlier = before.threadWakeUps.find(thread);
    cost.threadWakeUps += wakeUps - (earlier != before.threadWakeUps.end() ? earlier->second : 0);
  }
  return cost;
}

long clockTicksPerSecond() {
  return ::sysconf(_SC_CLK_TCK);
}

}  // namespace korv::bench
