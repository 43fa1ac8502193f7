#pragma once

namespace korv {

// One ball: the aim, the roll, the pin action and the mark.
void deliverBall();
// The pin action at the ball's cell: the pin there and the diagonal chains behind it.
void knockPins();
// Writes the ball's mark on the score sheet.
void markBall();

}  // namespace korv
