#pragma once

namespace korv {

// A bowler's pending bonus: which strikes or spares still wait for their bonus balls.
enum class BonusState : int {
  Open = 1,           // no bonus pending
  StrikePending = 2,  // a strike waits for its two bonus balls
  DoublePending = 3,  // two strikes wait: the next ball counts twice more
  StrikeOneLeft = 4,  // a strike waits for its last bonus ball
  SparePending = 5,   // a spare waits for its bonus ball
};

}  // namespace korv
