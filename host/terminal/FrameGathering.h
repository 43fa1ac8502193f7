#pragma once

#include <chrono>
#include <optional>

#include "console/DisplayHost.h"
#include "console/KeySource.h"
#include "host/terminal/Renderer.h"

namespace korv::terminal {

// The game's presents on their way to the renderer. Each is written at once, but while the
// aim's steps come faster than a display shows frames (each step a timed wait for keys, sooner
// than one interval after the last write), what they change is gathered and written once the
// interval is up, or before a key is taken or any other wait, so that the terminal never shows a
// picture older than one interval and always the row on which a key releases the ball.
class FrameGathering : public DisplayHost {
 public:
  static constexpr Instant kFrameInterval = std::chrono::nanoseconds(1'000'000'000 / 120);

  FrameGathering(Renderer& renderer, Clock& clock) : renderer_(renderer), clock_(clock) {}

  void present(const ScreenPicture& picture) override;
  // The terminal is given back as the player had it, not as the console restores its display:
  // nothing more is drawn, neither what is held nor a picture shown again after a resize.
  void presentAtEnd(const ScreenPicture& picture) override;

  // A timed wait for keys (the aiming delay) has ended: the presents that follow may be gathered.
  void timedKeyWaitEnded() { aimingSinceWrite_ = true; }
  // When what is gathered must be written, or nothing when nothing is held.
  std::optional<Instant> dueAt() const;
  void writeIfDue();
  // Writes what is held at once and ends the gathering: a key is taken, or the game waits
  // otherwise than the aim does.
  void writeHeld();

  // The terminal changed (a resize, a resume): everything is painted again, the held changes
  // with it.
  void resize(TerminalSize size);
  void repaintAll();
  void presentAgain();
  // The terminal has double-width lines: the grid is shown on them from now on.
  void useDoubleWidthLines();
  bool tooSmall() const { return renderer_.tooSmall(); }

 private:
  void write(const ScreenPicture& picture, const Damage& damage);

  Renderer& renderer_;
  Clock& clock_;
  const ScreenPicture* held_ = nullptr;  // the picture whose changes wait, with them
  Damage heldDamage_{.everything = false};
  std::optional<Instant> lastWrite_;
  bool aimingSinceWrite_ = false;  // a timed wait for keys ended since the last write
  bool ended_ = false;             // the program has ended: nothing more is drawn
};

}  // namespace korv::terminal
