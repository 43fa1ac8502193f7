#include "host/terminal/Terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "host/terminal/ControlSequences.h"
#include "host/terminal/CursorStyle.h"

namespace korv::terminal {

namespace {

constexpr char kPushKeyboard[] = "\x1b[>1u";  // kitty: disambiguate keys
constexpr char kPopKeyboard[] = "\x1b[<u";
constexpr char kCursorStyleEnd[] = " q";
// At the end the game's picture is erased in the terminal's own colours, the cursor at the top
// left: a terminal without an alternate screen, or one that ignores it (GNU screen by default),
// is left in its own colours for the shell, and one with it leaves the erased screen for its main
// one.
constexpr char kEraseInDefaultColours[] = "\x1b[H\x1b[2J";
constexpr std::size_t kLongestSequences = 128;

// Shared with the crash handlers, so kept where they can reach it without allocating.
struct Saved {
  termios settings{};
  volatile sig_atomic_t raw = 0;               // raw mode is on: a leave has work to do
  volatile sig_atomic_t keyboardProtocol = 0;  // the kitty protocol is pushed while raw
  volatile sig_atomic_t reportedCursorStyle = kNotAnswered;  // as the terminal reported it
  volatile sig_atomic_t terminalType = kNotAnswered;  // its secondary device attributes' first
  volatile sig_atomic_t cursorShapes = 1;  // the terminal sets cursor shapes (CSI n SP q)
  int standardError = -1;                  // the real standard error while it is silenced
  // What enter() sends, and what leave() sends after the cursor's style, kept whole for the
  // crash handlers.
  char enterBytes[kLongestSequences] = "\x1b[?1049h\x1b[?25l";
  char leaveBytes[kLongestSequences] = "\x1b[?25h\x1b[?1049l";
};
Saved saved;

// Bytes put together on the stack, for the crash handlers too.
class Bytes {
 public:
  void add(const char* text) {
    while (*text != '\0' && length_ < sizeof data_) data_[length_++] = *text++;
  }
  void addNumber(int number) {
    char digits[12];
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + number % 10);
      number /= 10;
    } while (number > 0 && count < 12);
    while (count > 0 && length_ < sizeof data_) data_[length_++] = digits[--count];
  }
  const char* data() const { return data_; }
  std::size_t length() const { return length_; }

 private:
  char data_[64 + kLongestSequences];
  std::size_t length_ = 0;
};

// Waits for room to write when another program left the terminal non-blocking.
constexpr int kWriteRoomWaitMs = 1000;

void writeAll(int fd, const char* data, std::size_t length) {
  while (length > 0) {
    const ssize_t n = ::write(fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      pollfd room{fd, POLLOUT, 0};
      if (::poll(&room, 1, kWriteRoomWaitMs) > 0) continue;
    }
    if (n <= 0) return;  // the terminal is gone
    data += n;
    length -= static_cast<std::size_t>(n);
  }
}

void writeLiteral(int fd, const char* text) {
  writeAll(fd, text, std::strlen(text));
}

void restoreTerminal() {
  if (!saved.raw) return;
  saved.raw = 0;
  Bytes leave;
  if (saved.keyboardProtocol) leave.add(kPopKeyboard);
  leave.add(kResetColours);
  leave.add(kEraseInDefaultColours);
  if (saved.cursorShapes) {
    leave.add(kCsi);
    leave.addNumber(cursorStyleToRestore(saved.reportedCursorStyle, saved.terminalType));
    leave.add(kCursorStyleEnd);
  }
  leave.add(saved.leaveBytes);
  writeAll(Terminal::kOutput, leave.data(), leave.length());
  ::tcsetattr(Terminal::kInput, TCSANOW, &saved.settings);
  ::tcflush(Terminal::kInput, TCIFLUSH);
}

void keep(char (&buffer)[kLongestSequences], const std::string& bytes) {
  const std::size_t length = std::min(bytes.size(), kLongestSequences - 1);
  bytes.copy(buffer, length);
  buffer[length] = '\0';
}

void restoreStandardError() {
  if (saved.standardError >= 0) ::dup2(saved.standardError, STDERR_FILENO);
}

}  // namespace

bool Terminal::available() {
  return ::isatty(kInput) == 1 && ::isatty(kOutput) == 1;
}

bool Terminal::open() {
  return ::tcgetattr(kInput, &saved.settings) == 0;
}

void Terminal::useCapabilities(const Capabilities& caps) {
  std::string enter = caps.enterAlternateScreen;
  std::string leave;
  saved.cursorShapes = caps.cursorShapes ? 1 : 0;
  if (caps.hideCursor) {
    enter += kHideCursor;
    leave += kShowCursor;
  }
  leave += caps.leaveAlternateScreen;
  keep(saved.enterBytes, enter);
  keep(saved.leaveBytes, leave);
}

void Terminal::enter() {
  termios raw = saved.settings;
  raw.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  ::tcsetattr(kInput, TCSANOW, &raw);
  int waiting = 0;
  if (::ioctl(kInput, FIONREAD, &waiting) == 0 && waiting > 0) {
    bytesTypedBefore_ = static_cast<std::size_t>(waiting);
  }
  saved.raw = 1;
  writeLiteral(kOutput, saved.enterBytes);
  if (saved.keyboardProtocol) writeLiteral(kOutput, kPushKeyboard);
  entered_ = true;
}

std::size_t Terminal::takeBytesTypedBefore() {
  const std::size_t count = bytesTypedBefore_;
  bytesTypedBefore_ = 0;
  return count;
}

void Terminal::leave() {
  restoreTerminal();
  entered_ = false;
}

void Terminal::write(std::string_view bytes) {
  writeAll(kOutput, bytes.data(), bytes.size());
}

TerminalSize Terminal::size() const {
  winsize ws{};
  if (::ioctl(kOutput, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return {};
  return {ws.ws_row, ws.ws_col};
}

void Terminal::pushKeyboardProtocol() {
  if (saved.keyboardProtocol) return;
  writeLiteral(kOutput, kPushKeyboard);
  saved.keyboardProtocol = 1;
}

void Terminal::cursorStyleReported(int style) {
  saved.reportedCursorStyle = style;
}

void Terminal::terminalTypeReported(int type) {
  saved.terminalType = type;
}

bool Terminal::keyboardProtocolOn() const {
  return saved.keyboardProtocol != 0;
}

void Terminal::silenceStandardError() {
  if (saved.standardError >= 0) return;
  saved.standardError = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (nowhere >= 0) {
    ::dup2(nowhere, STDERR_FILENO);
    ::close(nowhere);
  }
}

void Terminal::restoreStandardError() {
  korv::terminal::restoreStandardError();
}

void Terminal::leaveFromSignal() {
  restoreTerminal();
  korv::terminal::restoreStandardError();
}

}  // namespace korv::terminal
