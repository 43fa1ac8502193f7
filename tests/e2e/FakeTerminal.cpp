/*
 * Runs a program on a pseudo-terminal and gathers everything it writes in output_. waitFor() and
 * end() both read through readSome(), so output_ only grows and a search also finds text that came
 * before the call. end() reaps the child and sets ended_, which keeps the destructor from killing
 * and waiting for it again.
 */
#include "tests/e2e/FakeTerminal.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>

namespace korv::e2e {

namespace {

using namespace std::chrono_literals;

constexpr auto kWaitForOutput = 2s;
constexpr int kReadPollMs = 100;

// Turns "a\x1b[3Cb" into "a", three blanks and "b"; a move without a count gives one blank. A
// sequence cut off after its "[" is dropped, and waitFor() strips the whole output afresh once
// more bytes have come.
std::string shownText(const std::string& out) {
  std::string text;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i] != '\x1b' || i + 1 >= out.size() || out[i + 1] != '[') {
      text += out[i];
      continue;
    }
    std::size_t end = i + 2;
    while (end < out.size() && (out[end] < 0x40 || out[end] > 0x7e)) ++end;
    if (end < out.size() && out[end] == 'C') {
      const std::string count = out.substr(i + 2, end - i - 2);
      text.append(count.empty() ? 1 : std::stoul(count), ' ');
    }
    i = end;
  }
  return text;
}

}  // namespace

termios FakeTerminal::lineSettings() {
  termios settings{};
  settings.c_iflag = ICRNL | IXON | IUTF8;
  settings.c_oflag = OPOST | ONLCR;
  settings.c_cflag = CS8 | CREAD | B38400;
  settings.c_lflag = ISIG | ICANON | ECHO | ECHOE | ECHOK | IEXTEN | ECHOCTL | ECHOKE;
  settings.c_cc[VINTR] = 3;
  settings.c_cc[VQUIT] = 28;
  settings.c_cc[VERASE] = 127;
  settings.c_cc[VKILL] = 21;
  settings.c_cc[VEOF] = 4;
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VSUSP] = 26;
  return settings;
}

FakeTerminal::FakeTerminal(const char* program, const char* terminalName) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 40;
  termios settings = lineSettings();
  pid_ = forkpty(&master_, nullptr, &settings, &size);
  if (pid_ == 0) {
    setenv("TERM", terminalName, 1);
    execl(program, program, static_cast<char*>(nullptr));
    // Reached only when execl fails; _exit keeps the forked copy of the test from running its exit
    // handlers.
    _exit(127);
  }
}

FakeTerminal::~FakeTerminal() {
  if (pid_ > 0 && !ended_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

void FakeTerminal::send(std::string_view bytes) {
  ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

bool FakeTerminal::waitFor(std::string_view text) {
  const bool sequence = text.front() == '\x1b';
  const auto deadline = std::chrono::steady_clock::now() + kWaitForOutput;
  for (;;) {
    const std::string haystack = sequence ? output_ : shownText(output_);
    if (haystack.find(text) != std::string::npos) return true;
    if (std::chrono::steady_clock::now() > deadline || !readSome()) return false;
  }
}

int FakeTerminal::end() {
  // Drains before waitpid, since a child blocked on a full terminal buffer could not exit. There
  // is no deadline, so the program must already be ending.
  while (readSome()) {
  }
  waitpid(pid_, &waitStatus_, 0);
  ended_ = true;
  return WIFEXITED(waitStatus_) ? WEXITSTATUS(waitStatus_) : 128 + WTERMSIG(waitStatus_);
}

termios FakeTerminal::settings() const {
  termios now{};
  tcgetattr(master_, &now);
  return now;
}

bool FakeTerminal::readSome() {
  pollfd fd{master_, POLLIN, 0};
  // Silence must not look like the end, so callers keep looping.
  if (poll(&fd, 1, kReadPollMs) <= 0) return true;  // nothing yet
  char bytes[4096];
  const ssize_t n = read(master_, bytes, sizeof bytes);
  if (n <= 0) return false;  // the program has ended
  output_.append(bytes, static_cast<std::size_t>(n));
  return true;
}

}  // namespace korv::e2e
