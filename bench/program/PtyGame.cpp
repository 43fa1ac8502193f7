/*
 * Runs a program as the child of a pseudo-terminal and plays the terminal's part towards it.
 * Output travels from the master side through readOnce, which counts it and feeds it to the
 * libvterm screen that the grid functions look at; keys and the emulator's replies travel back
 * through writeAll. The screen moves on only while one of the reading functions or waitForExit
 * runs, so a caller has to read before it looks at the grid. The destructor kills a child that has
 * not been reaped.
 */
#include "bench/program/PtyGame.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include "host/terminal/Layout.h"

namespace korv::bench {

namespace {

winsize windowOf(int rows, int cols) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);
  return size;
}

// A write may take only part of the bytes, so the loop goes on from where it stopped and repeats a
// write that a signal cut short. Any other error ends it, and the remaining bytes are dropped.
void writeAll(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t n = ::write(fd, bytes, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes += n;
    length -= static_cast<std::size_t>(n);
  }
}

}  // namespace

PtyGame::PtyGame(const std::string& program, int rows, int cols, const Environment& environment)
    : rows_(rows), cols_(cols) {
  // The emulator is complete before the fork, so the program's first bytes already have a screen
  // to land on.
  vt_ = vterm_new(rows, cols);
  vterm_set_utf8(vt_, 1);
  vterm_output_set_callback(vt_, &PtyGame::answer, this);
  screen_ = vterm_obtain_screen(vt_);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);

  winsize size = windowOf(rows, cols);
  started_ = Clock::now();
  pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) throw std::runtime_error("forkpty failed");
  if (pid_ == 0) {
    // A terminal of full colour: the longest colour sequences the renderer writes.
    ::setenv("TERM", "xterm-256color", 1);
    ::setenv("COLORTERM", "truecolor", 1);
    // These come after the two settings above and overwrite, so an entry for TERM or COLORTERM in
    // `environment` wins.
    for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
}

// A reaped pid may already belong to another process, so the kill and the wait are only for a
// child that waitForExit has not collected.
PtyGame::~PtyGame() {
  if (!reaped_) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  ::close(master_);
  vterm_free(vt_);
}

void PtyGame::answer(const char* bytes, std::size_t length, void* self) {
  writeAll(static_cast<PtyGame*>(self)->master_, bytes, length);
}

void PtyGame::readOnce(Clock::duration wait) {
  if (outputEnded_) return;
  pollfd fd{master_, POLLIN, 0};
  // Rounded up: 0.4 ms becomes 1 ms, where rounding down would give 0 and make the callers spin
  // through the last fraction before their deadline.
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(wait).count();
  if (::poll(&fd, 1, static_cast<int>(std::max<long long>(ms, 0))) <= 0) return;
  char bytes[65536];
  const ssize_t n = ::read(master_, bytes, sizeof bytes);
  if (n < 0 && errno == EINTR) return;
  if (n <= 0) {
    outputEnded_ = true;  // every holder of the terminal's other side has closed it
    return;
  }
  bytesRead_ += static_cast<std::uint64_t>(n);
  vterm_input_write(vt_, bytes, static_cast<std::size_t>(n));
}

bool PtyGame::readUntil(const std::function<bool()>& done, Clock::duration timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  // The condition is tested before the deadline, so bytes from the last read still count, and a
  // condition that holds at once succeeds without any reading.
  while (!done()) {
    const Clock::time_point now = Clock::now();
    if (now >= deadline || outputEnded_) return false;
    readOnce(deadline - now);
  }
  return true;
}

void PtyGame::readFor(Clock::duration duration) {
  readUntil([] { return false; }, duration);
}

void PtyGame::readUntilQuiet(Clock::duration quiet, Clock::duration timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  std::uint64_t seen = bytesRead_;
  Clock::time_point lastByte = Clock::now();
  while (!outputEnded_) {
    const Clock::time_point now = Clock::now();
    if (now - lastByte >= quiet || now >= deadline) return;
    // Sleeps to the nearer of two moments: the end of the quiet spell or the deadline. With a
    // quiet of 100 ms and the last byte 30 ms ago, it waits at most 70 ms.
    readOnce(std::min(lastByte + quiet, deadline) - now);
    if (bytesRead_ != seen) {
      seen = bytesRead_;
      lastByte = Clock::now();
    }
  }
}

void PtyGame::type(std::string_view keys) {
  writeAll(master_, keys.data(), keys.size());
}

void PtyGame::resize(int rows, int cols) {
  rows_ = rows;
  cols_ = cols;
  // The emulator takes the new size before the program is told, so what the program redraws is
  // laid out on a screen that already matches.
  vterm_set_size(vt_, rows, cols);
  winsize size = windowOf(rows, cols);
  ::ioctl(master_, TIOCSWINSZ, &size);
}

char32_t PtyGame::gridChar(int row, int col) const {
  const terminal::Layout layout = terminal::Layout::fit({rows_, cols_}, 40);
  // Grid cells count from 1 and libvterm's from 0. With a left margin of 0 and two columns to a
  // cell, grid column 12 is read at terminal column 22.
  VTermPos pos{layout.top + row - 1, layout.left + (col - 1) * layout.cellColumns};
  VTermScreenCell cell{};
  if (layout.tooSmall || !vterm_screen_get_cell(screen_, pos, &cell)) return U' ';
  return cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
}

bool PtyGame::gridHas(int row, int col, std::string_view text) const {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (gridChar(row, col + static_cast<int>(i)) != static_cast<char32_t>(text[i])) return false;
  }
  return true;
}

std::u32string PtyGame::gridPicture() const {
  std::u32string picture;
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 40; ++col) picture += gridChar(row, col);
    picture += U'\n';
  }
  return picture;
}

int PtyGame::waitForExit(Clock::duration timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  while (!reaped_) {
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      reaped_ = true;
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      break;
    }
    if (Clock::now() >= deadline) throw std::runtime_error("the game did not end");
    // Reading goes on while waiting, since a program blocked on a full terminal buffer could not
    // reach its end.
    readOnce(std::chrono::milliseconds(5));
  }
  return status_;
}

}  // namespace korv::bench
