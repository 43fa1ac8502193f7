#pragma once

namespace korv {

// Draws a full rack of ten pins at the right end of the lane, over whatever stands there.
void drawRack();

}  // namespace korv
