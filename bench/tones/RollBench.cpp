// Plays one real roll (33 pairs of (37, 0.5) and (32767, 0.1), then 8 pairs of (74, 0.5) and
// (32767, 0.1) for the chain pins of a strike) against the real tone clock, first on an idle
// machine, then beside twice as many busy threads as there are cores, then with sound (SDL's disk
// driver playing in real time into /dev/null, where the build has SDL2), and prints how well the
// clock kept time: when the last call returned against its ideal fine tick, how late the fine
// ticks that the clock handed to the tone generator came, how often the clock's thread woke, and
// the CPU time the process used.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "console/ToneGenerator.h"
#include "host/audio/SilentSpeaker.h"
#include "host/clock/RealToneClock.h"
#ifdef KORV_HAVE_SDL2
#include "host/audio/SdlSpeaker.h"
#endif

namespace korv {
namespace {

constexpr int kRollPairs = 33;
constexpr int kChainPairs = 8;
// The last call of a stream of pairs returns 19 fine ticks a pair after the second one.
constexpr long kIdealLastReturn = 19L * (kRollPairs + kChainPairs - 1);
constexpr std::size_t kMostTicks = 4096;

// The real clock with every fine tick's lateness written into a preallocated array.
class TimedClock : public ToneClock, public FineTickSink {
 public:
  explicit TimedClock(RealToneClock& clock) : clock_(clock) { lateness_.resize(kMostTicks); }

  Instant now() override { return clock_.now(); }
  void lock() override { clock_.lock(); }
  void unlock() override { clock_.unlock(); }
  void start(FineTickSink& sink) override {
    sink_ = &sink;
    clock_.start(*this);
  }
  void stop() override { clock_.stop(); }
  // The hold on this clock holds the real one, which it forwards to.
  void waitUntil(Hold& held, const TicksUntilReady& ticksUntilReady) override {
    clock_.waitUntil(held, ticksUntilReady);
  }

  void fineTick(Instant tickTime) override {
    if (ticks_ < kMostTicks) lateness_[ticks_++] = clock_.now() - tickTime;
    sink_->fineTick(tickTime);
  }
  std::int64_t ticksToNextChange() const override { return sink_->ticksToNextChange(); }
  void countTicks(std::int64_t count) override { sink_->countTicks(count); }

  void clear() { ticks_ = 0; }
  std::vector<Instant> lateness() const {
    return {lateness_.begin(), lateness_.begin() + static_cast<std::ptrdiff_t>(ticks_)};
  }

 private:
  RealToneClock& clock_;
  FineTickSink* sink_ = nullptr;
  std::vector<Instant> lateness_;
  std::size_t ticks_ = 0;
};

// Sleeps of the tone clock's thread so far: its voluntary context switches, each a sleep that
// ended in a wake-up.
long clockThreadSleeps() {
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    if (!std::getline(comm, name) || name != "korv-clock") continue;
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);) {
      if (line.starts_with("voluntary_ctxt_switches:")) return std::stol(line.substr(24));
    }
  }
  return -1;
}

struct RollFigures {
  double lastReturnTick = 0;  // in fine ticks after the first call
  double cpuSeconds = 0;
  double wallSeconds = 0;
  long clockWakeUps = 0;
  std::vector<Instant> lateness;
};

RollFigures playRoll(RealToneClock& realClock, Speaker& speaker) {
  TimedClock clock(realClock);
  ToneGenerator tones(clock, speaker);
  const long sleepsBefore = clockThreadSleeps();
  const std::clock_t cpuBefore = std::clock();
  const Instant before = clock.now();
  for (int pair = 0; pair < kRollPairs + kChainPairs; ++pair) {
    tones.playTone(pair < kRollPairs ? 37 : 74, 0.5f);
    tones.playTone(32767, 0.1f);
  }
  const Instant returned = clock.now();
  tones.waitUntilQuiet();
  const Instant quiet = clock.now();
  const std::clock_t cpuAfter = std::clock();
  const long sleepsAfter = clockThreadSleeps();

  RollFigures figures;
  figures.clockWakeUps = sleepsAfter - sleepsBefore;
  figures.lastReturnTick =
      static_cast<double>((returned - before).count()) / fineTickOffset(1'000'000).count() * 1e6;
  figures.cpuSeconds = static_cast<double>(cpuAfter - cpuBefore) / CLOCKS_PER_SEC;
  figures.wallSeconds = static_cast<double>((quiet - before).count()) / 1e9;
  std::lock_guard held(clock);
  figures.lateness = clock.lateness();
  return figures;
}

double micros(Instant t) {
  return static_cast<double>(t.count()) / 1e3;
}

void report(const char* label, RollFigures figures, bool showCpu) {
  std::vector<Instant>& late = figures.lateness;
  std::sort(late.begin(), late.end());
  const auto at = [&](double q) { return late[static_cast<std::size_t>(q * (late.size() - 1))]; };
  const double idealSeconds = static_cast<double>(fineTickOffset(kIdealLastReturn).count()) / 1e9;
  const double measuredSeconds = idealSeconds * figures.lastReturnTick / kIdealLastReturn;
  std::printf("%s\n", label);
  std::printf(
      "  last call returned at fine tick %.2f (ideal %ld): %.4f s vs %.4f s, ratio %.5f,"
      " %+.3f ms\n",
      figures.lastReturnTick, kIdealLastReturn, measuredSeconds, idealSeconds,
      measuredSeconds / idealSeconds, (measuredSeconds - idealSeconds) * 1e3);
  std::printf(
      "  fine tick lateness over %zu ticks: median %.1f us, 99th percentile %.1f us,"
      " largest %.1f us\n",
      late.size(), micros(at(0.5)), micros(at(0.99)), micros(late.back()));
  std::printf("  wake-ups of the clock's thread: %ld\n", figures.clockWakeUps);
  if (showCpu) {
    std::printf("  CPU time of the process: %.2f ms in %.3f s, %.2f %% of one core\n",
                figures.cpuSeconds * 1e3, figures.wallSeconds,
                100 * figures.cpuSeconds / figures.wallSeconds);
  }
}

int runBench() {
  RealToneClock clock;
  SilentSpeaker silent;
  playRoll(clock, silent);  // a warm-up: first touches of the code and the thread
  report("idle machine:", playRoll(clock, silent), true);

  const unsigned busyThreads = 2 * std::max(1u, std::thread::hardware_concurrency());
  std::atomic<bool> busy{true};
  std::vector<std::thread> burners;
  for (unsigned i = 0; i < busyThreads; ++i) {
    burners.emplace_back([&busy] {
      while (busy.load(std::memory_order_relaxed)) {
      }
    });
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const RollFigures loaded = playRoll(clock, silent);
  busy = false;
  for (std::thread& burner : burners) burner.join();
  char label[64];
  std::snprintf(label, sizeof label, "beside %u busy threads:", busyThreads);
  report(label, loaded, false);

#ifdef KORV_HAVE_SDL2
  if (auto sound = SdlSpeaker::open(SdlDevice{"disk", "/dev/null"})) {
    playRoll(clock, *sound);
    report("with sound (SDL's disk driver):", playRoll(clock, *sound), true);
  }
#endif
  return 0;
}

}  // namespace
}  // namespace korv

int main() {
  return korv::runBench();
}
