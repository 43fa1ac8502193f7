#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace korv::bench {

using Clock = std::chrono::steady_clock;

// The built game on a pseudo-terminal of its own. Everything it writes is read from the master
// side, counted and fed to a terminal emulator (libvterm), so that the bench can read the game's
// grid back as a player sees it; the emulator's answers to the game's questions go back as input,
// as a real terminal's would.
class PtyGame {
 public:
  using Environment = std::vector<std::pair<std::string, std::string>>;

  // Starts `program` on a terminal of `rows` x `cols`, with `environment` added to this one's.
  PtyGame(const std::string& program, int rows, int cols, const Environment& environment = {});
  ~PtyGame();
  PtyGame(const PtyGame&) = delete;
  PtyGame& operator=(const PtyGame&) = delete;

  pid_t pid() const { return pid_; }
  // When the program was started: just before the fork.
  Clock::time_point started() const { return started_; }
  std::uint64_t bytesRead() const { return bytesRead_; }
  bool outputEnded() const { return outputEnded_; }

  // Reads what the program writes until `done` holds (looked at after every read) or `timeout`
  // has passed; says whether `done` came true.
  bool readUntil(const std::function<bool()>& done, Clock::duration timeout);
  // Reads for `duration`.
  void readFor(Clock::duration duration);
  // Reads until the program has written nothing for `quiet` (or `timeout` has passed).
  void readUntilQuiet(Clock::duration quiet, Clock::duration timeout);

  void type(std::string_view keys);
  // Gives the terminal a new size, as a window resize would (the program gets SIGWINCH).
  void resize(int rows, int cols);

  // The character of grid cell (row, col) from 1, undoing the game's layout in the terminal; a
  // blank for an empty cell.
  char32_t gridChar(int row, int col) const;
  // Whether the ASCII `text` stands on grid row `row` from column `col`.
  bool gridHas(int row, int col, std::string_view text) const;
  // The whole grid as text, one row a line.
  std::u32string gridPicture() const;

  // Waits for the program to end; its exit status, or 128 + the signal that ended it.
  int waitForExit(Clock::duration timeout);

 private:
  static void answer(const char* bytes, std::size_t length, void* self);
  void readOnce(Clock::duration wait);

  pid_t pid_ = -1;
  int master_ = -1;
  int rows_;
  int cols_;
  Clock::time_point started_;
  std::uint64_t bytesRead_ = 0;
  bool outputEnded_ = false;
  bool reaped_ = false;
  int status_ = 0;
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
};

}  // namespace korv::bench
