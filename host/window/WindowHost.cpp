#include "host/window/WindowHost.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>

#include "host/window/X11Desktop.h"

namespace korv::window {

namespace {

// The window shows one new picture a frame of the display it copies, on average: after a pause
// it may show two in a row, so that a change that follows another at once (the title after the
// cleared screen) shows at once too.
constexpr Instant kFrame = std::chrono::nanoseconds(1'000'000'000 / Blink::kFramesPerSecond);
constexpr int kDisplayLostStatus = 1;
// The game's thread has this long to end once the display is lost.
constexpr auto kEndAfterDisplayLost = std::chrono::seconds(1);

int millisecondsUntil(Instant deadline, Instant now) {
  if (deadline <= now) return 0;
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
  return static_cast<int>(std::min<std::chrono::milliseconds::rep>(wait.count(), 1 << 30));
}

}  // namespace

std::optional<std::string> WindowHost::whyNoWindow() {
  if (environment("DISPLAY") || environment("WAYLAND_DISPLAY")) return std::nullopt;
  return noDisplayFound();
}

std::unique_ptr<WindowHost> WindowHost::open(std::string& whyNot) {
  if (const auto refusal = whyNoWindow()) {
    whyNot = *refusal;
    return nullptr;
  }
  std::unique_ptr<WindowHost> host(new WindowHost);
  host->windowThread_ = std::this_thread::get_id();
  WindowHost* const self = host.get();
  host->signals_ = std::make_unique<StopSignals>([self] {
    self->keys_.stop();
    self->wake(self->wakeEvent_.load());
  });
  // Until the window is open, a present wakes nothing: the window finds it when it opens.
  host->display_.setWake([self] { self->wake(self->wakeEvent_.load()); });
  return host;
}

bool WindowHost::openWindow() {
  std::string whyNot;
  window_ = Window::open(kStart.width, whyNot);
  if (!window_) {
    whyNoWindow_ = whyNot;
    return false;
  }
  const Uint32 events = SDL_RegisterEvents(2);
  gameEndedEvent_.store(events + 1);
  wakeEvent_.store(events);
  // What the game did before its wakes could go through is taken as if they had: a picture
  // presented, or its end.
  if (display_.changesUntaken()) changesWaiting_ = presented_ = true;
  {
    std::lock_guard held(playerMutex_);
    gameEnded_ = playerDone_;
  }
  watchX11Window(window_->sdl(), {[this] { windowGone(); }, [this] { displayLost(); }});
  return true;
}

WindowHost::~WindowHost() {
  signals_.reset();
  // SDL would wait for word from a window that is no longer there.
  if (windowGone_) static_cast<void>(window_.release());
  window_.reset();
}

void WindowHost::close() {
  if (windowGone_) {
    std::fprintf(stderr, "korvellandrix: its window was destroyed from outside; the game ended\n");
  } else if (window_) {
    window_->hide();
  }
  if (signals_) signals_->endByStopSignal();
  signals_.reset();
}

void WindowHost::wake(Uint32 type) {
  if (type == 0) return;
  SDL_Event event{};
  event.type = type;
  SDL_PushEvent(&event);
}

int WindowHost::run(const std::function<int()>& game) {
  int status = 0;
  std::thread player([&] {
    status = game();
    {
      std::lock_guard held(playerMutex_);
      playerDone_ = true;
    }
    playerEnded_.notify_all();
    wake(gameEndedEvent_.load());
  });
  // The game makes its first picture while SDL's video starts and the window opens.
  if (!openWindow()) {
    keys_.stop();
    player.join();
    return status;
  }
  keys_.awaitKeyboard();
  loop_.add(*this);
  loop_.waitUntil(std::nullopt, [this] { return gameEnded_; });
  player.join();
  return status;
}

void WindowHost::waitForInput(std::optional<Instant> wake) {
  SDL_Event event;
  const int got =
      wake ? SDL_WaitEventTimeout(&event, millisecondsUntil(*wake, now())) : SDL_WaitEvent(&event);
  if (got != 1) return;
  handle(event);
  SDL_Event more;
  while (!gameEnded_ && SDL_PollEvent(&more) == 1) handle(more);
}

// A blink whose phase has turned since it was painted is due at once.
std::optional<Instant> WindowHost::nextDue() const {
  if (!presented_ || gameEnded_) return std::nullopt;
  std::optional<Instant> due;
  if (changesWaiting_) due = nextFrame_;
  const Instant now = WindowKeys::monotonicNow();
  if (pc::blinkTurned(window_->paintedPhase(), blink_.phaseAt(now), window_->cursorBlinks(),
                      window_->cellsBlink())) {
    return Instant::min();
  }
  return pc::earliest(
      due, pc::nextBlinkTurn(blink_, now, window_->cursorBlinks(), window_->cellsBlink()));
}

// Nothing is shown before the game's first picture, which is shown whole.
void WindowHost::serve(Instant now) {
  if (!presented_) return;
  const BlinkPhase phase = blink_.phaseAt(now);
  const bool turned = pc::blinkTurned(window_->paintedPhase(), phase, window_->cursorBlinks(),
                                      window_->cellsBlink());
  if (!turned && !(changesWaiting_ && now >= nextFrame_)) return;
  window_->show(display_, phase);
  if (afterFirstPicture_) std::exchange(afterFirstPicture_, nullptr)();
  changesWaiting_ = false;
  nextFrame_ = std::max(nextFrame_ + kFrame, now - kFrame);
}

void WindowHost::handle(const SDL_Event& event) {
  if (event.type == wakeEvent_.load()) {
    changesWaiting_ = true;
    presented_ = true;
  } else if (event.type == gameEndedEvent_.load()) {
    gameEnded_ = true;
  } else if (event.type == SDL_QUIT) {
    keys_.stop();
  } else if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
    handleKey(event.key);
  } else if (event.type == SDL_WINDOWEVENT) {
    handleWindowEvent(event.window);
  } else if (event.type == SDL_MOUSEBUTTONDOWN) {
    // The whole window, border and all, is the picture the click is on.
    if (const auto press = keyboard_.pointerPressed()) keys_.put(*press);
  } else if (event.type == SDL_SYSWMEVENT && windowDestroyed(event, window_->sdl())) {
    windowGone();
  }
}

void WindowHost::windowGone() {
  windowGone_ = true;
  keys_.stop();
}

// Called from inside Xlib, which ends the process when this returns. Found on this thread, the
// game ends through its way out on its own thread (the tones silenced; the window had no terminal
// to give back) before the process ends here.
void WindowHost::displayLost() {
  // SDL wakes this thread through a connection of its own, from the game's thread: both can
  // find the display gone. The first to find it ends the process; the other never returns.
  if (displayLost_.exchange(true)) {
    std::unique_lock held(playerMutex_);
    playerEnded_.wait(held, [] { return false; });
  }
  const char* display = environment("DISPLAY");
  std::fprintf(stderr, "korvellandrix lost its connection to the display %s; the game ended\n",
               display ? display : "");
  // Found on the game's thread, inside its wake of this one, the game cannot end by its way out.
  if (std::this_thread::get_id() != windowThread_) std::_Exit(kDisplayLostStatus);
  keys_.stop();
  {
    std::unique_lock held(playerMutex_);
    playerEnded_.wait_for(held, kEndAfterDisplayLost, [this] { return playerDone_; });
  }
  std::_Exit(kDisplayLostStatus);
}

void WindowHost::handleKey(const SDL_KeyboardEvent& key) {
  const SdlKeyboard::Outcome outcome = keyboard_.handle(key);
  if (outcome.toggleFullScreen) window_->toggleFullScreen();
  if (outcome.press) keys_.put(*outcome.press);
}

void WindowHost::handleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED:
      window_->repaintAll();
      changesWaiting_ = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      keyboard_.focusLost();
      break;
    default:
      break;
  }
}

}  // namespace korv::window
