// The terminal host's gathering of the aim's frames, by bytes on a pseudo-terminal: the built
// game aims at speed 0, one millisecond a step, faster than any display shows frames; it
// writes at most 120 times a second, and the last frame it writes before the ball rolls shows
// the ball on the row it rolls along.

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kRows = 25;
constexpr int kCols = 80;  // two terminal columns a cell
constexpr int kLaneTop = 16;
constexpr int kLaneBottom = 24;

class PtyGame {
 public:
  PtyGame() : vt_(vterm_new(kRows, kCols)) {
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
    winsize size{};
    size.ws_row = kRows;
    size.ws_col = kCols;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      setenv("TERM", "xterm-256color", 1);
      execl(KORV_GAME_PATH, KORV_GAME_PATH, static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~PtyGame() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    vterm_free(vt_);
  }
  PtyGame(const PtyGame&) = delete;
  PtyGame& operator=(const PtyGame&) = delete;

  bool started() const { return pid_ > 0; }
  void send(std::string_view bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // The character of grid cell (row, col), from 1.
  char32_t cell(int row, int col) const {
    VTermScreenCell c{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, 2 * (col - 1)}, &c);
    return c.chars[0] == 0 ? U' ' : c.chars[0];
  }
  bool gridHas(int row, int col, std::string_view text) const {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (cell(row, col + static_cast<int>(i)) != static_cast<char32_t>(text[i])) return false;
    }
    return true;
  }
  // The lane row on which the ball stands in column `col`, if any.
  std::optional<int> ballRow(int firstCol, int lastCol) const {
    for (int row = kLaneTop; row <= kLaneBottom; ++row) {
      for (int col = firstCol; col <= lastCol; ++col) {
        if (cell(row, col) == U'O') return row;
      }
    }
    return std::nullopt;
  }

  // Reads the game's output, one byte at a time into the emulator, calling `seen` after each,
  // until it returns true (true) or `timeout` has passed (false).
  bool readUntil(const std::function<bool()>& seen, Clock::duration timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
      char bytes[4096];
      pollfd fd{master_, POLLIN, 0};
      if (Clock::now() > deadline) return false;
      if (poll(&fd, 1, 20) <= 0) continue;
      const ssize_t n = read(master_, bytes, sizeof bytes);
      if (n <= 0) return false;
      for (ssize_t i = 0; i < n; ++i) {
        vterm_input_write(vt_, bytes + i, 1);
        if (seen()) {
          vterm_input_write(vt_, bytes + i + 1, static_cast<std::size_t>(n - i - 1));
          return true;
        }
      }
    }
  }
  bool waitForGrid(int row, int col, std::string_view text) {
    if (readUntil([&] { return gridHas(row, col, text); }, 5s)) return true;
    ADD_FAILURE() << "no \"" << text << "\" at row " << row << " column " << col << " in\n"
                  << grid();
    return false;
  }
  std::string grid() const {
    std::string text;
    for (int row = 1; row <= kRows; ++row) {
      for (int col = 1; col <= kCols / 2; ++col) {
        const char32_t c = cell(row, col);
        text += c < 128 ? static_cast<char>(c) : '?';
      }
      text += '\n';
    }
    return text;
  }

  // Write system calls the game has made so far.
  long writeCalls() const {
    std::ifstream io("/proc/" + std::to_string(pid_) + "/io");
    std::string name;
    long value = 0;
    while (io >> name >> value) {
      if (name == "syscw:") return value;
    }
    return -1;
  }

 private:
  VTerm* vt_;
  VTermScreen* screen_ = nullptr;
  int master_ = -1;
  pid_t pid_ = -1;
};

TEST(AimFrames, AtMost120WritesASecondAndTheLastShowsTheReleaseRow) {
  PtyGame game;
  ASSERT_TRUE(game.started());
  ASSERT_TRUE(game.waitForGrid(8, 12, "KORVELLANDRIX!"));
  game.send("0\r");
  ASSERT_TRUE(game.waitForGrid(13, 7, "HOW MANY BOWLERS"));
  game.send("1");
  ASSERT_TRUE(game.waitForGrid(16, 8, "BOWLER 1'S NAME"));
  game.send("a\r");
  ASSERT_TRUE(game.readUntil([&] { return game.ballRow(1, 1).has_value(); }, 5s));

  const long before = game.writeCalls();
  const auto start = Clock::now();
  game.readUntil([] { return false; }, 1s);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const double perSecond = static_cast<double>(game.writeCalls() - before) / seconds;
  EXPECT_LE(perSecond, 125.0) << "write calls a second while aiming";
  EXPECT_GE(perSecond, 60.0) << "the aim's frames keep coming";

  int lastAimRow = 0;
  game.send(" ");
  std::optional<int> rollRow;
  ASSERT_TRUE(game.readUntil(
      [&] {
        if (const auto aim = game.ballRow(1, 1)) lastAimRow = *aim;
        rollRow = game.ballRow(2, 34);
        return rollRow.has_value();
      },
      5s));
  EXPECT_EQ(*rollRow, lastAimRow) << "the ball rolled from a row the terminal never showed it on";
}

}  // namespace
