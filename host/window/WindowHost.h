#pragma once

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "console/DisplayHost.h"
#include "console/KeySource.h"
#include "host/audio/Bell.h"
#include "host/pc/WaitingLoop.h"
#include "host/window/SdlKeyboard.h"
#include "host/window/StopSignals.h"
#include "host/window/Window.h"
#include "host/window/WindowDisplay.h"
#include "host/window/WindowKeys.h"

namespace korv::window {

// The game's display and keyboard in a window of its own. The thread that opens and runs it (the
// program's main thread) owns SDL's video: run() plays the game on a thread of its own, which
// makes its first picture while this thread starts SDL's video and opens the window, then shows
// the window and turns its events into keys. Closing the window ends the program as a closed
// terminal does, with status 0, and so does the window destroyed from outside (with a line on
// standard error); a lost connection to the display ends it with a line and status 1. TERM, INT,
// HUP or QUIT end it as in the terminal, and the process then by that signal. A click on the
// picture is the pointer's key.
class WindowHost : private pc::InputWait, private pc::Chore {
 public:
  // The window shows 40 columns at the start: a window has no text mode of its own before the
  // game's.
  static constexpr DisplayStart kStart{40, 1, 1};
  // The cursor blinks in step with the cells' blink, half the PC's pace: each turn wakes the
  // window's thread and puts a picture with a round trip to the display, and at the PC's pace the
  // turns were nearly all that the waiting window cost.
  static constexpr std::int64_t kCursorHalfPeriod = Blink::kCellHalfPeriod;

  // Why no window can open here (no display to open it on), or nothing.
  static std::optional<std::string> whyNoWindow();
  // The host of a window to be opened on the display the environment names. Nothing when it
  // names none: `whyNot` says why.
  static std::unique_ptr<WindowHost> open(std::string& whyNot);
  ~WindowHost();
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  DisplayHost& display() { return display_; }
  KeySource& keys() { return keys_; }
  // The bell the display rings; set before run().
  void setBell(Bell* bell) { display_.setBell(bell); }
  // What to do on this thread once the game's first picture is on the screen (open what the
  // title does not need, such as the audio device); set before run().
  void afterFirstPicture(std::function<void()> then) { afterFirstPicture_ = std::move(then); }

  // Runs `game` on a thread of its own while SDL's video starts and the window opens on this
  // thread, then shows the window and reads its events, and returns the game's exit status once
  // it has ended. Where the window does not open, the game is stopped at once and
  // whyNoWindowOpened() says why.
  int run(const std::function<int()>& game);
  const std::optional<std::string>& whyNoWindowOpened() const { return whyNoWindow_; }
  // Takes the window off the screen once the game has ended, and when a stop signal ended it, ends
  // the process by that signal. SDL's video stops when the host is destroyed: after the speaker
  // has closed, the reverse of the order in which they started.
  void close();

 private:
  WindowHost() = default;

  // Starts SDL's video and opens the window; false when it does not open.
  bool openWindow();

  void handle(const SDL_Event& event);
  void handleKey(const SDL_KeyboardEvent& key);
  void handleWindowEvent(const SDL_WindowEvent& event);
  // The window went from under the game: it ends as when the window is closed.
  void windowGone();
  // The display went: the game ends, then the process with kDisplayLostStatus. Does not return.
  [[noreturn]] void displayLost();
  // This thread waits on the hosts' waiting loop: the window's events are its input, showing the
  // picture its chore.
  Instant now() override { return WindowKeys::monotonicNow(); }
  // Waits for the next event or until `wake`, and handles it with every event queued behind it.
  void waitForInput(std::optional<Instant> wake) override;
  // When the next frame of changes or the blink's next turn is due; nothing before the game's
  // first picture or after its end.
  std::optional<Instant> nextDue() const override;
  void serve(Instant now) override;
  void wake(Uint32 type);

  pc::WaitingLoop loop_{*this};
  std::unique_ptr<StopSignals> signals_;  // first made, last gone: no thread runs before it
  std::unique_ptr<Window> window_;
  std::optional<std::string> whyNoWindow_;  // why the window did not open
  WindowDisplay display_{kStart.width};
  WindowKeys keys_;
  SdlKeyboard keyboard_;
  Blink blink_{WindowKeys::monotonicNow(), kCursorHalfPeriod};
  std::atomic<Uint32> wakeEvent_{0};  // the display has changes; 0 until SDL's video has started
  std::atomic<Uint32> gameEndedEvent_{0};  // the game's thread has ended; 0 as wakeEvent_
  bool changesWaiting_ = true;
  bool presented_ = false;                   // the game has presented its first picture
  std::function<void()> afterFirstPicture_;  // run once, after the first show
  bool gameEnded_ = false;
  // Destroyed from outside: nothing is left to hide or destroy. Found on either thread (SDL wakes
  // this one through the window, from the game's).
  std::atomic<bool> windowGone_{false};
  // The game's thread has returned, for displayLost to wait on from the window's thread.
  std::mutex playerMutex_;
  std::condition_variable playerEnded_;
  bool playerDone_ = false;
  std::thread::id windowThread_;          // the thread that opened the window and reads its events
  std::atomic<bool> displayLost_{false};  // the connection to the display was found gone
  Instant nextFrame_{0};                  // the earliest moment of the next show of changes
};

}  // namespace korv::window
