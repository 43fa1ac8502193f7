#pragma once

#include <chrono>
#include <optional>

#include "console/Clock.h"
#include "console/DisplayHost.h"
#include "host/pc/WaitingLoop.h"
#include "host/terminal/Renderer.h"

namespace korv::terminal {

// The game's presents on their way to the renderer, a chore of the waiting loop. Each is written
// at once, but while the aim's steps come faster than a display shows frames (each step a timed
// wait for keys, sooner than one interval after the last write), what they change is gathered and
// written once the interval is up, or as soon as the aim ends (a key waits, or the game waits
// otherwise than the aim does), so that the terminal never shows a picture older than one interval
// and always the row on which a key releases the ball.
class FrameGathering : public DisplayHost, public pc::Chore {
 public:
  static constexpr Instant kFrameInterval = std::chrono::nanoseconds(1'000'000'000 / 120);

  FrameGathering(Renderer& renderer, pc::WaitingLoop& loop) : renderer_(renderer), loop_(loop) {}

  void present(const ScreenPicture& picture) override;
  // The terminal is given back as the player had it, not as the console restores its display:
  // nothing more is drawn, neither what is held nor a picture shown again after a resize.
  void presentAtEnd(const ScreenPicture& picture) override;

  // When what is gathered must be written, or nothing when nothing is held.
  std::optional<Instant> nextDue() const override;
  // Writes what is held.
  void serve(Instant now) override;

  // The terminal changed (a resize, a resume): everything is painted again, the held changes
  // with it.
  void resize(TerminalSize size);
  void repaintAll();
  void presentAgain();
  // The terminal has double-width lines: the grid is shown on them from now on.
  void useDoubleWidthLines();
  bool tooSmall() const { return renderer_.tooSmall(); }

 private:
  // A step of the aim ended since the last write, and the aim goes on: presents may be gathered.
  bool gathering() const { return loop_.aiming() && loop_.aimSteps() != aimStepsAtWrite_; }
  void writeHeld();
  void write(const ScreenPicture& picture, const Damage& damage);

  Renderer& renderer_;
  pc::WaitingLoop& loop_;
  const ScreenPicture* held_ = nullptr;  // the picture whose changes wait, with them
  Damage heldDamage_{.everything = false};
  std::optional<Instant> lastWrite_;
  long aimStepsAtWrite_ = 0;  // the aim's steps counted at the last write
  bool ended_ = false;        // the program has ended: nothing more is drawn
};

}  // namespace korv::terminal
