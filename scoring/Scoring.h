#pragma once

namespace korv {

// Throws one ball, scores it and shows the bowler's new total.
void rollAndScore();
// Adds the latest ball and the bonus it pays to the bowler's total and moves the bonus state.
void applyBonus();
// Prints the bowler's total in the score panel.
void showTotal();

}  // namespace korv
