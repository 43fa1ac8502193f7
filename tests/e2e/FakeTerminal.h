#pragma once

#include <sys/types.h>
#include <termios.h>

#include <string>
#include <string_view>

namespace korv::e2e {

// A program on a pseudo-terminal of 25 rows by 40 columns (one column a cell, so drawn text reads
// as it stands), whose other end the test plays: it reads what the program writes, and sends
// keys and the terminal's answers.
class FakeTerminal {
 public:
  // The pseudo-terminal's settings when the program starts: those of a terminal's line as a
  // shell leaves it.
  static termios lineSettings();

  explicit FakeTerminal(const char* program, const char* terminalName = "xterm-256color");
  ~FakeTerminal();
  FakeTerminal(const FakeTerminal&) = delete;
  FakeTerminal& operator=(const FakeTerminal&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  void send(std::string_view bytes);

  // Reads the program's output until `text` has come (true) or two seconds have passed. Text is
  // looked for in the output with its sequences taken out, a move right counting as blanks
  // (the renderer moves over blanks the terminal already shows); sequences are looked for in
  // the output itself.
  bool waitFor(std::string_view text);

  // Reads everything up to the program's end; its exit status as a shell reports it (128 + the
  // signal's number when a signal ended it). waitStatus() then holds waitpid's own.
  int end();
  int waitStatus() const { return waitStatus_; }

  // The settings of the pseudo-terminal's line now.
  termios settings() const;

  const std::string& output() const { return output_; }

 private:
  bool readSome();

  int master_ = -1;
  pid_t pid_ = -1;
  bool ended_ = false;
  int waitStatus_ = 0;
  std::string output_;
};

}  // namespace korv::e2e
