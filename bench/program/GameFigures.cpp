// One whole game of one bowler at speed 300 on a pseudo-terminal, every ball released on row 20
// (twelve strikes). The bench reads the screen through libvterm: it sees the aiming ball stand on
// a row and releases it there at once (at speed 300 the ball stands 300 ms on a row), sees the
// rolling ball reach each column and sees the mark on the sheet. Between such moments it reads the
// process's CPU clock, its write calls (/proc/PID/io) and counts the bytes read from the terminal.
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

#include "bench/program/BenchGame.h"
#include "bench/program/Figures.h"
#include "bench/program/ProcessFigures.h"
#include "bench/program/PtyGame.h"

namespace korv::bench {

namespace {

using namespace std::chrono_literals;

// From here on the roll runs at the pace of its tones: the first columns go while the queue fills.
constexpr int kFirstPacedColumn = 10;
// One rolled column is one tone pair of 19 fine ticks of 2048/1193180 s.
constexpr double kColumnSeconds = 19 * 2048.0 / 1193180.0;

class Game {
 public:
  Game(const std::string& program, const PtyGame::Environment& environment)
      : pty_(program, 25, 80, environment), meter_(pty_) {}

  PtyGame& pty() { return pty_; }
  ProcessSample sample() const { return meter_.sample(); }
  const ProcessMeter& meter() const { return meter_; }

  void waitFor(const std::function<bool()>& done, const std::string& what,
               Clock::duration timeout = kTimeout) {
    if (!pty_.readUntil(done, timeout)) throw std::runtime_error("timed out waiting for " + what);
  }
  void waitForText(int row, int col, const char* text) {
    waitFor([&] { return pty_.gridHas(row, col, text); }, text);
  }

  // The lane row on which the aiming ball stands in column 1, or 0.
  int aimingRow() const {
    for (int row = kLaneTopRow; row <= kLaneBottomRow; ++row) {
      if (pty_.gridChar(row, 1) == U'O') return row;
    }
    return 0;
  }
  // The column (2 to 39) of the rolling ball on `row`, or 0.
  int ballColumn(int row) const {
    for (int col = 2; col <= kLaneLastCol; ++col) {
      if (pty_.gridChar(row, col) == U'O') return col;
    }
    return 0;
  }

 private:
  PtyGame pty_;
  ProcessMeter meter_;
};

struct PerStep {
  ProcessCost total;
  int steps = 0;
  double mostBytes = 0;
  double mostWrites = 0;

  // `settled`: nothing more was written until the sample was taken. The write count is read live
  // while the bytes are read after the fact, so only settled steps count towards the largest
  // figures; every step counts towards the totals.
  void add(const ProcessCost& cost, int count, bool settled = true) {
    total += cost;
    steps += count;
    if (!settled) return;
    mostBytes = std::max(mostBytes, static_cast<double>(cost.bytes) / count);
    mostWrites = std::max(mostWrites, static_cast<double>(cost.writeCalls) / count);
  }
  double bytes() const { return static_cast<double>(total.bytes) / steps; }
  double writes() const { return static_cast<double>(total.writeCalls) / steps; }
};

struct Figures {
  ProcessCost speedQuestion;
  ProcessCost aiming;
  PerStep aimSteps;
  ProcessCost rolling;
  PerStep rolledColumns;
  std::vector<double> pacing;  // per roll: paced columns' time over their ideal
  ProcessCost playAgainQuestion;
  ProcessSample atPlayAgain;
  ProcessSample atScoreSheet;
  long peakResidentKib = 0;
  std::string threads;  // the process's threads at the play-again question
  bool linksSdl = false;
  ProcessCost repaint;
  bool repaintSame = false;
  std::uint64_t bytesToExit = 0;
};

ProcessCost idleWindow(Game& game) {
  game.pty().readFor(kSettleBeforeIdle);
  const ProcessSample before = game.sample();
  game.pty().readFor(kIdleWindow);
  return game.sample() - before;
}

// Watches the first ball aim for one round trip, then releases it on the strike row.
void watchAim(Game& game, Figures& figures) {
  game.waitFor([&] { return game.aimingRow() != 0; }, "the ball to aim");
  int row = game.aimingRow();
  game.waitFor([&] { return game.aimingRow() != 0 && game.aimingRow() != row; }, "an aim step");
  row = game.aimingRow();
  const ProcessSample first = game.sample();
  ProcessSample previous = first;
  for (int step = 0; step < kAimSteps; ++step) {
    game.waitFor([&] { return game.aimingRow() != 0 && game.aimingRow() != row; }, "an aim step");
    row = game.aimingRow();
    const ProcessSample now = game.sample();
    figures.aimSteps.add(now - previous, 1);
    previous = now;
  }
  figures.aiming = previous - first;
}

// Releases the ball on the strike row, follows its roll column by column and waits for its mark.
void rollStrike(Game& game, int ball, Figures& figures) {
  game.waitFor([&] { return game.aimingRow() == kStrikeRow; }, "the ball on row 20");
  // Taken before the key: the game answers it within microseconds.
  const ProcessSample released = game.sample();
  game.pty().type(" ");
  const int frame = std::min(ball + 1, 10);
  const int markCol = 3 * frame + 7 + std::max(ball - 9, 0);
  const auto marked = [&] { return game.pty().gridChar(3, markCol) != U' '; };

  ProcessSample previous = released;
  int col = 1;
  Clock::time_point pacedFrom{};
  int pacedFromCol = 0;
  while (col < kLastRollingCol) {
    game.waitFor([&] { return game.ballColumn(kStrikeRow) > col || marked(); }, "the ball to roll");
    const int now = game.ballColumn(kStrikeRow);
    if (now == 0 || now > kLastRollingCol) break;
    const ProcessSample at = game.sample();
    figures.rolledColumns.add(at - previous, now - col, col >= kFirstPacedColumn);
    if (pacedFromCol == 0 && now >= kFirstPacedColumn) {
      pacedFrom = at.wall;
      pacedFromCol = now;
    }
    if (now == kLastRollingCol && pacedFromCol != 0) {
      const double seconds = std::chrono::duration<double>(at.wall - pacedFrom).count();
      figures.pacing.push_back(seconds / ((kLastRollingCol - pacedFromCol) * kColumnSeconds));
    }
    previous = at;
    col = now;
  }
  game.waitFor(marked, "the ball's mark");
  figures.rolling += game.sample() - released;
  if (game.pty().gridChar(3, markCol) != U'X') {
    throw std::runtime_error("ball " + std::to_string(ball + 1) + " was no strike");
  }
}

// Lays the picture out again twice (24 rows, then 25), as two resizes do; the second is a full
// repaint of the 25 rows.
void repaint(Game& game, Figures& figures) {
  const std::u32string before = game.pty().gridPicture();
  game.pty().resize(24, 80);
  game.pty().readUntilQuiet(300ms, kTimeout);
  const ProcessSample start = game.sample();
  game.pty().resize(25, 80);
  game.pty().readUntilQuiet(300ms, kTimeout);
  figures.repaint = game.sample() - start;
  figures.repaintSame = game.pty().gridPicture() == before;
}

Figures playTwelveStrikes(const std::string& program, const PtyGame::Environment& environment) {
  Figures figures;
  Game game(program, environment);
  game.waitForText(8, 12, "KORVELLANDRIX!");
  figures.speedQuestion = idleWindow(game);
  game.pty().type(kSpeed);
  game.pty().type("\r");
  game.waitForText(13, 7, "HOW MANY BOWLERS ?(1-4):");
  game.pty().type("1");
  game.waitForText(16, 8, "BOWLER 1'S NAME:? ");
  game.pty().type("al\r");  // Caps Lock is on: plain letters give capitals
  game.waitForText(3, 1, "AL");
  figures.atScoreSheet = game.sample();
  for (int ball = 0; ball < kBalls; ++ball) {
    if (ball == 0) watchAim(game, figures);
    rollStrike(game, ball, figures);
  }
  game.waitForText(16, 10, "PLAY AGAIN? Y OR N");
  game.pty().readUntilQuiet(100ms, kTimeout);
  figures.atPlayAgain = game.sample();
  figures.peakResidentKib = game.meter().peakResidentKib();
  figures.threads = game.meter().threadNames();
  figures.linksSdl = game.meter().maps("libSDL2");
  if (!game.pty().gridHas(12, 11, " 300 ")) throw std::runtime_error("the total is not 300");
  figures.playAgainQuestion = idleWindow(game);
  repaint(game, figures);
  game.pty().type("N");
  if (game.pty().waitForExit(kTimeout) != 0) throw std::runtime_error("exit status not 0");
  figures.bytesToExit = game.pty().bytesRead();
  return figures;
}

std::string cpuFigure(const ProcessCost& cost) {
  return format("%.3f %% of one core", cost.cpuPercent());
}

std::string cpuHow(const ProcessCost& cost, const char* window) {
  return format(
      "%s: %.2f ms of the process's CPU clock (clock_getcpuclockid, every thread) in %.2f s of "
      "wall time; utime+stime of /proc/PID/stat: %ld ticks of 1/%ld s (%.2f %%)",
      window, cost.cpuSeconds * 1e3, cost.wallSeconds, cost.statTicks, clockTicksPerSecond(),
      cost.statPercent());
}

// A wait that costs nothing wakes no thread: every one of the game's threads counts.
std::string waitHow(const ProcessCost& cost, const char* window) {
  return cpuHow(cost, window) +
         format("; %llu wake-ups of its threads (voluntary_ctxt_switches of /proc/PID/task/*)",
                static_cast<unsigned long long>(cost.threadWakeUps));
}

// The four CPU figures of a run; `sound` says how the run differs, when it does.
void addCpuFigures(const Figures& f, const std::string& sound, FigureTable& table) {
  table.add("CPU while the ball aims at speed 300" + sound, cpuFigure(f.aiming), "< 2 %",
            cpuHow(f.aiming, "the first ball's aim, 16 steps of 300 ms"));
  table.add("CPU while the ball rolls" + sound, cpuFigure(f.rolling), "< 3 %",
            cpuHow(f.rolling, "12 rolls, each from the release key to its mark on the sheet"));
  table.add("tone-clock wake-ups during one strike's roll (41 pairs)" + sound,
            format("%.1f", static_cast<double>(f.rolling.clockWakeUps) / kBalls), "<= 100",
            format("voluntary_ctxt_switches of the thread korv-clock (/proc/PID/task/TID/status) "
                   "over the same 12 rolls, from the release key to the mark: %llu in all",
                   static_cast<unsigned long long>(f.rolling.clockWakeUps)));
  table.add("CPU while waiting at a question (speed)" + sound, cpuFigure(f.speedQuestion),
            "< 0.5 %", waitHow(f.speedQuestion, settledAt("at the speed question").c_str()));
  table.add(
      "CPU while waiting at a question (play again)" + sound, cpuFigure(f.playAgainQuestion),
      "< 0.5 %",
      waitHow(f.playAgainQuestion, settledAt("at the play-again question after the game").c_str()));
}

void addMemoryFigure(const Figures& f, const std::string& sound, FigureTable& table) {
  table.add(
      "peak resident memory (VmHWM)" + sound,
      format("%.2f MiB (%ld kB)", static_cast<double>(f.peakResidentKib) / 1024, f.peakResidentKib),
      "< 8 MB",
      format("VmHWM of /proc/PID/status at the play-again question, after the whole game; "
             "SDL2 %s; threads: %s",
             f.linksSdl ? "loaded" : "not loaded", f.threads.c_str()));
}

void addOutputFigures(const Figures& f, FigureTable& table) {
  table.add("bytes per aiming step",
            format("%.1f on average, %.0f at most", f.aimSteps.bytes(), f.aimSteps.mostBytes),
            "<= 24",
            format("bytes read from the terminal between the screen showing the ball on one row "
                   "and on the next, over %d steps",
                   f.aimSteps.steps));
  table.add("writes per aiming step",
            format("%.2f on average, %.0f at most", f.aimSteps.writes(), f.aimSteps.mostWrites),
            "1 per console operation (2 a step)",
            "write system calls of the process (syscw of /proc/PID/io) over the same steps; a "
            "step is two console operations: the blank over the ball, the ball on its new row");
  table.add(
      "bytes per rolled column",
      format("%.1f on average, %.0f at most", f.rolledColumns.bytes(), f.rolledColumns.mostBytes),
      "<= 16",
      format("bytes read between the screen showing the ball in one column and in a later one, "
             "over columns 2 to 34 of 12 rolls (%d columns; the largest over columns 10 to 34)",
             f.rolledColumns.steps));
  table.add(
      "writes per rolled column",
      format("%.2f on average, %.0f at most", f.rolledColumns.writes(), f.rolledColumns.mostWrites),
      "1 per console operation (1 a column)",
      "syscw of /proc/PID/io over the same columns (the largest over columns 10 to 34, "
      "which come 32.6 ms apart); a column is one console operation (\" O\" one column on)");

  const ProcessCost game = f.atPlayAgain - f.atScoreSheet;
  table.add("bytes of a one-bowler game of twelve strikes",
            format("%llu (%llu writes)", static_cast<unsigned long long>(f.atPlayAgain.bytesRead),
                   static_cast<unsigned long long>(f.atPlayAgain.writeCalls)),
            "-",
            format("bytes read from the terminal from the start to the play-again question, "
                   "speed 300, every ball on row 20 (COLORTERM=truecolor); %llu of them (%llu "
                   "writes) from the score sheet on; %llu to the end of the program",
                   static_cast<unsigned long long>(game.bytes),
                   static_cast<unsigned long long>(game.writeCalls),
                   static_cast<unsigned long long>(f.bytesToExit)));
  table.add("bytes of a full repaint of the 80-column picture",
            format("%llu (%llu writes)", static_cast<unsigned long long>(f.repaint.bytes),
                   static_cast<unsigned long long>(f.repaint.writeCalls)),
            "<= 4096, one write",
            format("the finished game's picture at the play-again question, repainted when the "
                   "terminal grows from 80x24 back to 80x25 (TIOCSWINSZ); the write count includes "
                   "the signal handler's wake-up byte; picture afterwards %s",
                   f.repaintSame ? "identical" : "DIFFERENT"));
}

void addPacingFigure(const Figures& f, FigureTable& table) {
  std::vector<double> pacing = f.pacing;
  std::sort(pacing.begin(), pacing.end());
  table.add("pacing of the game's own rolls",
            format("ratio %.4f median, %.4f to %.4f", pacing[pacing.size() / 2], pacing.front(),
                   pacing.back()),
            "1",
            format("time between the screen showing the ball in column %d (or the first column "
                   "past it) and in column 34 over (34 - that column) x 19 fine ticks, %zu rolls",
                   kFirstPacedColumn, pacing.size()));
}

}  // namespace

const PtyGame::Environment kSoundThroughDiskDriver = {{"SDL_AUDIODRIVER", "disk"},
                                                      {"SDL_DISKAUDIOFILE", "/dev/null"}};

void addGameFigures(const std::string& program, FigureTable& table) {
  const Figures f = playTwelveStrikes(program, {});
  addCpuFigures(f, "", table);
  addOutputFigures(f, table);
  addPacingFigure(f, table);
  addMemoryFigure(f, "", table);
}

void addSoundFigures(const std::string& program, FigureTable& table) {
  const Figures f = playTwelveStrikes(program, kSoundThroughDiskDriver);
  if (!f.linksSdl) {
    table.add("figures with sound", "not measured", "-", "the game was built without SDL2");
    return;
  }
  const std::string sound = ", sound on";
  addCpuFigures(f, sound, table);
  addMemoryFigure(f, sound, table);
}

}  // namespace korv::bench
