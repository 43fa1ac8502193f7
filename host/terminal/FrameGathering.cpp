/*
 * Lets a present through to the renderer at once or holds it back, so that fast aim steps cost one
 * write per interval. A held present leaves its changes in heldDamage_, and a later present merges
 * its own into them until the interval is up or serve() writes them. Each write records its time
 * and the aim's step count, against which the next present is judged. After presentAtEnd() nothing
 * reaches the renderer's drawing any more.
 */
#include "host/terminal/FrameGathering.h"

#include <algorithm>

namespace korv::terminal {

namespace {

// The changes of two presents in a row, as if the picture had been presented once after both:
// the older changes move up with the rows that the newer present scrolled.
Damage merged(const Damage& older, const Damage& newer) {
  Damage both = newer;
  both.everything = older.everything || newer.everything;
  both.scrolls = older.scrolls + newer.scrolls;
  both.border = older.border || newer.border;
  both.cursor = older.cursor || newer.cursor;
  both.bells = older.bells + newer.bells;
  for (int row = 1; row <= kScreenRows; ++row) {
    const Damage::Span& span = older.row(row);
    if (span.empty()) continue;
    // With newer.scrolls at 2, a change on window row 10 is now on row 8, and one on row 2 has
    // left the window. Rows below the window do not scroll.
    const int now = row > kWindowRows ? row : row - newer.scrolls;
    if (now < 1) continue;
    Damage::Span& target = both.rows[static_cast<std::size_t>(now - 1)];
    target.first = std::min(target.first, span.first);
    target.last = std::max(target.last, span.last);
  }
  return both;
}

}  // namespace

void FrameGathering::present(const ScreenPicture& picture) {
  const Damage damage = held_ != nullptr ? merged(heldDamage_, picture.damage()) : picture.damage();
  if (gathering() && lastWrite_ && loop_.now() < *lastWrite_ + kFrameInterval) {
    // Only the address is kept: the picture must live until it is written.
    held_ = &picture;
    heldDamage_ = damage;
    return;
  }
  write(picture, damage);
}

void FrameGathering::presentAtEnd(const ScreenPicture&) {
  held_ = nullptr;
  heldDamage_ = Damage{.everything = false};
  ended_ = true;
}

// Once the aim has ended, what is held is due at once.
std::optional<Instant> FrameGathering::nextDue() const {
  if (held_ == nullptr || !lastWrite_ || ended_) return std::nullopt;
  if (!loop_.aiming()) return Instant::min();
  return *lastWrite_ + kFrameInterval;
}

void FrameGathering::serve(Instant) {
  writeHeld();
}

void FrameGathering::writeHeld() {
  // A copy, because write() clears heldDamage_ before it hands the damage to the renderer.
  if (held_ != nullptr) write(*held_, Damage(heldDamage_));
}

void FrameGathering::write(const ScreenPicture& picture, const Damage& damage) {
  if (ended_) return;
  held_ = nullptr;
  heldDamage_ = Damage{.everything = false};
  aimStepsAtWrite_ = loop_.aimSteps();
  lastWrite_ = loop_.now();
  renderer_.present(picture, damage);
}

void FrameGathering::resize(TerminalSize size) {
  renderer_.resize(size);
}

void FrameGathering::repaintAll() {
  renderer_.repaintAll();
}

void FrameGathering::useDoubleWidthLines() {
  renderer_.useDoubleWidthLines();
  presentAgain();
}

void FrameGathering::presentAgain() {
  held_ = nullptr;
  heldDamage_ = Damage{.everything = false};
  if (!ended_) renderer_.presentAgain();
}

}  // namespace korv::terminal
