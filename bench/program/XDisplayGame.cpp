/*
 * Starts a private X server and runs a program with its window on it, sending keys through xdotool
 * and reading the grid back from the window's pixels. The server's constructor puts its display
 * into the bench's own environment, from which the game, xdotool and the window search get it, so
 * the server has to be made first and outlive them. waitForWindow must have succeeded before
 * focus, shows or codeAt is called, since these use the window it found without a check.
 */
#include "bench/program/XDisplayGame.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <vector>

extern char** environ;

namespace korv::bench {

namespace {

using namespace std::chrono_literals;

constexpr const char* kTitle = "Korvellandrix";

// Runs a program to its end, standard output and error sent away.
void run(const std::vector<std::string>& arguments) {
  // The pointers refer to the strings in `arguments`, which outlive the call; the closing null
  // marks the end of the list, as exec requires.
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw std::runtime_error("cannot run " + arguments[0]);
  ::waitpid(pid, nullptr, 0);
}

}  // namespace

XvfbServer::XvfbServer() {
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("no pipe for Xvfb");
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("cannot start Xvfb");
  if (pid_ == 0) {
    ::close(fds[0]);
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
    // Xvfb is told the pipe's descriptor as a number on its command line; the descriptor itself
    // stays open across the exec.
    const std::string fd = std::to_string(fds[1]);
    ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
             "tcp", "-noreset", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  // Xvfb writes the display's number and a newline once it takes connections.
  std::string number;
  // Ends at the newline or when no writer is left. As the bench has closed its own writing end, an
  // Xvfb that dies early leaves `number` empty instead of a read that waits for ever.
  char c = 0;
  while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  ::close(fds[0]);
  if (number.empty()) throw std::runtime_error("Xvfb did not start (is xvfb installed?)");
  // The number 99 becomes ":99", the form in which X clients expect a local display.
  display_ = ":" + number;
  ::setenv("DISPLAY", display_.c_str(), 1);
}

XvfbServer::~XvfbServer() {
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
}

WindowGame::WindowGame(const std::string& program, const PtyGame::Environment& environment) {
  // Read before the fork, so that start-up times include making the process and loading the
  // program.
  started_ = Clock::now();
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::setsid();  // no controlling terminal, as from a desktop
    for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
    ::execl(program.c_str(), program.c_str(), "--window", static_cast<char*>(nullptr));
    ::_exit(127);
  }
}

WindowGame::~WindowGame() {
  // The hold on the window is given up while the program that owns it may still be running, before
  // the kill.
  window_.reset();
  if (!reaped_) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
}

bool WindowGame::waitForWindow(Clock::duration timeout) {
  window_ = xscreen::XWindow::find("", kTitle,
                                   std::chrono::duration_cast<std::chrono::milliseconds>(timeout));
  return window_ != nullptr;
}

void WindowGame::focus() const {
  run({"xdotool", "windowfocus", "--sync", std::to_string(window_->id())});
}

// The 20 ms between keystrokes keep them apart, so that the game meets them one by one as from a
// keyboard.
void WindowGame::type(std::string_view text) const {
  run({"xdotool", "type", "--delay", "20", std::string(text)});
}

void WindowGame::key(std::string_view name) const {
  run({"xdotool", "key", std::string(name)});
}

// True only if every cell is exactly the font's glyph for its character, so a picture caught half
// drawn counts as not yet shown.
bool WindowGame::shows(int row, int col, std::string_view text) const {
  const auto cells = window_->cells(row, col, 1, static_cast<int>(text.size()));
  if (cells.size() != text.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!cells[i].exact || cells[i].code != static_cast<std::uint8_t>(text[i])) return false;
  }
  return true;
}

// -1 equals no character, so a caller can compare the result directly.
int WindowGame::codeAt(int row, int col) const {
  const auto cells = window_->cells(row, col, 1, 1);
  if (cells.empty() || !cells[0].exact) return -1;
  return cells[0].code;
}

// Looks at the condition before the clock, so it is tested at least once, even with a timeout of
// zero.
bool WindowGame::waitUntil(const std::function<bool()>& done, Clock::duration timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!done()) {
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

int WindowGame::waitForExit(Clock::duration timeout) {
  int status = 0;
  const bool ended = waitUntil(
      [&] {
        if (::waitpid(pid_, &status, WNOHANG) != pid_) return false;
        // Tells the destructor that this pid is no longer ours to signal or wait for.
        reaped_ = true;
        return true;
      },
      timeout);
  if (!ended) throw std::runtime_error("the game did not end");
  // An ordinary end gives the exit status; a program ended by SIGTERM, signal 15, gives 143.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace korv::bench
