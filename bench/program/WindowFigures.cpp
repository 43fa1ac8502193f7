// The game in its window on a private Xvfb display: the time from its start to the first frame
// with the title, and one whole game of one bowler at speed 300 with every ball released on row
// 20, read back from the window's pixels, for the CPU while waiting, aiming and rolling and the
// peak memory. The X server's own CPU in the same spells is given beside the game's: no spell
// that is measured reads the window's pixels (reading them costs the server more than drawing
// them), so each starts and ends at a moment seen on the screen and is timed in between.
#include <signal.h>

#include <algorithm>
#include <stdexcept>
#include <thread>
#include <vector>

#include "bench/program/BareWindow.h"
#include "bench/program/BenchGame.h"
#include "bench/program/Figures.h"
#include "bench/program/ProcessFigures.h"
#include "bench/program/XDisplayGame.h"

namespace korv::bench {

namespace {

using namespace std::chrono_literals;

// Both end rows belong to the lane, hence the 1.
constexpr int kLaneRows = kLaneBottomRow - kLaneTopRow + 1;
// The aiming ball's steps at speed 300, about 300 ms each: the aim is measured over this many.
constexpr auto kAimStep = 300ms;
// Measured of each roll: the ball reaches the pins about 1.1 s after its release, and the mark
// shows about 0.2 s later.
constexpr auto kRollSpan = 1s;

// Entries with the same index were measured one right after the other.
struct Starts {
  std::vector<double> game, bare;
};

// What one game yields; each cost of the game has a partner for the X server over the same spell.
// The rolling costs are sums over the balls, so every game needs a fresh object.
struct Figures {
  ProcessCost speedQuestion, aiming, rolling, playAgainQuestion;
  ProcessCost serverSpeedQuestion, serverAiming, serverRolling, serverPlayAgain;
  long peakResidentKib = 0;
  std::string threads;
};

// The game and the X server, sampled together.
class Session {
 public:
  // The members are built in the order of their declaration: the game has to be running before a
  // meter can take its pid. The keyboard focus is set here because the whole game is played with
  // keys sent to the window. If no window comes, the exception destroys `game_`, which kills the
  // process.
  Session(const std::string& program, const XvfbServer& server,
          const PtyGame::Environment& environment)
      : game_(program, environment), gameMeter_(game_.pid()), serverMeter_(server.pid()) {
    if (!game_.waitForWindow(kTimeout)) throw std::runtime_error("no window");
    game_.focus();
  }

  WindowGame& game() { return game_; }
  const ProcessMeter& meter() const { return gameMeter_; }
  struct Sample {
    ProcessSample game, server;
  };
  // Two readings one after the other, close together but not at the same instant. Neither touches
  // the window's pixels, so taking a sample adds no drawing or reading work to the server's
  // figure.
  Sample sample() const { return {gameMeter_.sample(), serverMeter_.sample()}; }

  // Polls by reading pixels, which loads the server; it belongs before or after a measured spell,
  // not within one. `what` goes into the error, to show which step of the game got stuck.
  void waitFor(const std::function<bool()>& done, const std::string& what) {
    if (!WindowGame::waitUntil(done, kTimeout)) throw std::runtime_error("timed out: " + what);
  }
  void waitForText(int row, int col, const char* text) {
    waitFor([&] { return game_.shows(row, col, text); }, text);
  }
  // Looks down column 1 of the lane for the ball and gives its grid row, or 0 when none is seen,
  // for example between two balls. A find at index 2 means row kLaneTopRow + 2. Only cells that
  // match a glyph exactly count, so a half-drawn picture is not mistaken for a ball.
  int aimingRow() const {
    const auto cells = game_.window().cells(kLaneTopRow, 1, kLaneRows, 1);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (cells[i].exact && cells[i].code == 'O') return kLaneTopRow + static_cast<int>(i);
    }
    return 0;
  }
  int ballColumn(int row) const {
    const auto cells = game_.window().cells(row, 2, 1, kLastRollingCol - 1);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (cells[i].exact && cells[i].code == 'O') return 2 + static_cast<int>(i);
    }
    return 0;
  }

 private:
  WindowGame game_;
  ProcessMeter gameMeter_;
  ProcessMeter serverMeter_;
};

// The first sleep lets the work of the last screen change die down, so that the spell holds only
// what the game does while it waits. Between the samples the bench just sleeps.
void idleWindow(Session& session, ProcessCost& game, ProcessCost& server) {
  std::this_thread::sleep_for(kSettleBeforeIdle);
  const Session::Sample before = session.sample();
  std::this_thread::sleep_for(kIdleWindow);
  const Session::Sample after = session.sample();
  game = after.game - before.game;
  server = after.server - before.server;
}

double millisSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One start of `program` until `shown` holds of its window: the milliseconds from just before the
// fork, and the window's size.
double timeOneStart(const std::string& program, const PtyGame::Environment& environment,
                    const std::function<bool(const WindowGame&)>& shown, int& width, int& height) {
  // Should anything below throw, this object's destructor still ends the program.
  WindowGame game(program, environment);
  if (!game.waitForWindow(kTimeout)) throw std::runtime_error("no window");
  if (!WindowGame::waitUntil([&] { return shown(game); }, kTimeout)) {
    throw std::runtime_error("no first picture in the window");
  }
  // The clock is read as soon as the picture is seen, before the size is asked for and the program
  // stopped. The figure includes the polling: the pixel reads and sleeps of about 1 ms between
  // them.
  const double millis = millisSince(game.started());
  game.window().size(width, height);
  ::kill(game.pid(), SIGTERM);
  // The next start looks for a window by its title, so this one must be gone first or it could be
  // found in place of the new one.
  game.waitForExit(kTimeout);
  return millis;
}

// The game's starts and a bare SDL window's of the same size, one after the other, so that both
// meet the same load.
Starts measureStarts(const std::string& program, const std::string& bareWindow) {
  // The game goes first in each round because its window's size is needed for the bare one: a
  // window of 640 by 400 is passed on as "640x400" in the environment.
  Starts starts;
  for (int start = 0; start < kStarts; ++start) {
    int width = 0;
    int height = 0;
    starts.game.push_back(timeOneStart(
        program, {}, [](const WindowGame& game) { return game.shows(8, 12, "KORVELLANDRIX!"); },
        width, height));
    const PtyGame::Environment size{
        {"KORV_BENCH_WINDOW_SIZE", std::to_string(width) + "x" + std::to_string(height)}};
    starts.bare.push_back(timeOneStart(
        bareWindow, size,
        [](const WindowGame& bare) { return bare.window().borderColour() == kBareWindowColour; },
        width, height));
  }
  return starts;
}

// Plays a whole game by waiting for each prompt before answering it, and measures on the way: idle
// at the speed question, one spell of aiming, each roll, and idle again at the end. Any prompt
// that fails to show, a wrong total or a bad exit status throws, so figures reach the table only
// from a game that went as planned.
void playTwelveStrikes(const std::string& program, const XvfbServer& server,
                       const PtyGame::Environment& environment, Figures& f) {
  Session s(program, server, environment);
  WindowGame& game = s.game();
  s.waitForText(12, 1, "1000-COFFEE BREAK TIME) ?");
  idleWindow(s, f.speedQuestion, f.serverSpeedQuestion);
  game.type(kSpeed);
  game.key("Return");
  s.waitForText(13, 7, "HOW MANY BOWLERS ?(1-4):");
  game.type("1");
  s.waitForText(16, 8, "BOWLER 1'S NAME:");
  game.type("al");
  game.key("Return");
  s.waitForText(3, 1, "AL");
  for (int ball = 0; ball < kBalls; ++ball) {
    if (ball == 0) {
      s.waitFor([&] { return s.aimingRow() != 0; }, "the ball to aim");
      int row = s.aimingRow();
      // Waits for the ball to change rows, so that the spell begins just after a step and not at
      // some unknown point within one. The sleep then covers a whole number of steps: 16 of 300 ms
      // make 4.8 s.
      s.waitFor([&] { return s.aimingRow() != 0 && s.aimingRow() != row; }, "an aim step");
      const Session::Sample first = s.sample();
      std::this_thread::sleep_for(kAimSteps * kAimStep);
      const Session::Sample last = s.sample();
      f.aiming = last.game - first.game;
      f.serverAiming = last.server - first.server;
    }
    // The ball must be caught on this row, because the later checks for a mark and for the total
    // expect a strike every time.
    s.waitFor([&] { return s.aimingRow() == kStrikeRow; }, "the ball on row 20");
    game.key("space");
    // key() returns only when xdotool has ended, so starting the helper and sending the key lie
    // outside the spell. The game may already have begun the roll by then.
    const Session::Sample released = s.sample();
    std::this_thread::sleep_for(kRollSpan);
    const Session::Sample rolled = s.sample();
    // Added up over all balls, which gives a longer total than one second's roll and so a steadier
    // percentage.
    f.rolling += rolled.game - released.game;
    f.serverRolling += rolled.server - released.server;
    // The tenth frame takes the last three balls. Ball 0 is frame 1 with its mark in column 10,
    // and ball 8 is frame 9 in column 34; balls 9, 10 and 11 all belong to frame 10, in columns
    // 37, 38 and 39.
    const int frame = std::min(ball + 1, 10);
    const int markCol = 3 * frame + 7 + std::max(ball - 9, 0);
    s.waitFor([&] { return game.codeAt(3, markCol) == 'X'; }, "a strike's mark");
  }
  s.waitForText(16, 10, "PLAY AGAIN? Y OR N");
  // A perfect game scores 300, so this one check confirms that all twelve balls were counted as
  // strikes.
  if (!game.shows(12, 11, " 300 ")) throw std::runtime_error("the total is not 300");
  std::this_thread::sleep_for(100ms);
  // Read while the process still exists, since its /proc entry goes with it. VmHWM is a high-water
  // mark, so one reading at the end covers the whole game.
  f.peakResidentKib = s.meter().peakResidentKib();
  f.threads = s.meter().threadNames();
  idleWindow(s, f.playAgainQuestion, f.serverPlayAgain);
  game.type("n");
  if (game.waitForExit(kTimeout) != 0) throw std::runtime_error("exit status not 0");
}

// Gives the same spell in two measures, the CPU clock in milliseconds and the kernel's ticks with
// their percentage, so that a reader can compare them. `window` describes the spell and opens the
// text.
std::string cpuHow(const ProcessCost& game, const ProcessCost& server, const char* window) {
  return format(
      "%s: %.2f ms of the game's CPU clock (every thread) in %.2f s; utime+stime %ld ticks "
      "(%.2f %%); the X server (Xvfb) meanwhile, no pixels read, %.3f %% of one core",
      window, game.cpuSeconds * 1e3, game.wallSeconds, game.statTicks, game.statPercent(),
      server.cpuPercent());
}

// Takes a copy, so sorting leaves the caller's pairs of starts in order. There must be at least
// one value, as the median and the slowest are read without a check.
std::string startTimes(std::vector<double> millis) {
  std::sort(millis.begin(), millis.end());
  const auto slow = std::count_if(millis.begin(), millis.end(), [](double ms) { return ms > 20; });
  return format("median %.1f ms, slowest %.1f ms (%ld of %d over 20 ms)", millis[millis.size() / 2],
                millis.back(), static_cast<long>(slow), static_cast<int>(millis.size()));
}

void addStartFigures(const Starts& starts, FigureTable& table) {
  table.add("window: start to the first frame with the title", startTimes(starts.game), "< 20 ms",
            format("%d starts of `korvellandrix --window` on Xvfb (1280x1024x24), no terminal, "
                   "from just before the fork until the window's pixels read back (XGetImage) "
                   "show KORVELLANDRIX! at row 8, every cell exactly the font's glyph",
                   kStarts));
  table.add("window: a bare SDL2 window's start to its first picture, for comparison",
            startTimes(starts.bare), "-",
            format("%d starts of bench_bare_window, each after one of the game's: SDL's video "
                   "started as the game starts it, one window of the game's size filled with one "
                   "colour and put on the screen, until its pixels read back show that colour",
                   kStarts));
}

// `sound` is added to the end of every row's name, empty for the plain game, so that the rows of
// two games can stand in one table.
void addGameFigures(const Figures& f, const std::string& sound, FigureTable& table) {
  const auto cpu = [](const ProcessCost& cost) {
    return format("%.3f %% of one core", cost.cpuPercent());
  };
  table.add("window: CPU while waiting at a question (speed)" + sound, cpu(f.speedQuestion),
            "< 0.5 %",
            cpuHow(f.speedQuestion, f.serverSpeedQuestion,
                   (settledAt("at the speed question") + ", cursor blinking").c_str()));
  table.add("window: CPU while the ball aims at speed 300" + sound, cpu(f.aiming), "< 2 %",
            cpuHow(f.aiming, f.serverAiming,
                   "the first ball's aim, 16 steps of 300 ms from a step seen on the screen"));
  table.add(
      "window: CPU while the ball rolls" + sound, cpu(f.rolling), "< 3 %",
      cpuHow(f.rolling, f.serverRolling, "12 rolls, each the first second after the release key"));
  table.add("window: the X server's CPU while the ball aims; while it rolls" + sound,
            format("%.3f %%; %.3f %% of one core", f.serverAiming.cpuPercent(),
                   f.serverRolling.cpuPercent()),
            "<= 1 %",
            "Xvfb's utime+stime over the same spells as the game's, in which the bench reads no "
            "pixels of the window");
  table.add("window: CPU while waiting at a question (play again)" + sound,
            cpu(f.playAgainQuestion), "< 0.5 %",
            cpuHow(f.playAgainQuestion, f.serverPlayAgain,
                   settledAt("at the play-again question").c_str()));
  // The kernel's figure is in units of 1024 bytes, so 6144 kB prints as 6.00 MiB.
  table.add(
      "window: peak resident memory (VmHWM)" + sound,
      format("%.2f MiB (%ld kB)", static_cast<double>(f.peakResidentKib) / 1024, f.peakResidentKib),
      "< 8 MB",
      format("VmHWM of /proc/PID/status at the play-again question; threads: %s",
             f.threads.c_str()));
}

}  // namespace

void addWindowStartFigures(const std::string& program, const std::string& bareWindow,
                           FigureTable& table) {
  // Has to be made before any program starts, as its constructor sets the DISPLAY that they
  // inherit, and it stops Xvfb when the function ends.
  const XvfbServer server;
  addStartFigures(measureStarts(program, bareWindow), table);
}

void addWindowFigures(const std::string& program, FigureTable& table) {
  // Both games share this server. Its CPU is taken as a difference between two samples, so what
  // the first game cost it does not enter the second's figures.
  const XvfbServer server;
  Figures plain;
  playTwelveStrikes(program, server, {}, plain);
  addGameFigures(plain, "", table);
  Figures sound;
  playTwelveStrikes(program, server, kSoundThroughDiskDriver, sound);
  addGameFigures(sound, ", sound on", table);
}

}  // namespace korv::bench
