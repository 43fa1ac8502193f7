# The installed program (KORV_GAME, as found on PATH) played end to end in tmux: one short game
# of one bowler, every ball released as soon as it aims, then the end at the play-again question.

source "$(dirname "${BASH_SOURCE[0]}")/../e2e/game_helpers.sh"

case_one_game_from_the_installed_program() {
  game_start 80 25
  answer_speed_and_bowlers 20 1
  e2e_wait_for_grid 16 8 "BOWLER 1'S NAME:? "
  e2e_type "pat"
  e2e_keys Enter
  e2e_wait_for_grid 3 1 "PAT"
  bowl_until_play_again
  e2e_type "n"
  e2e_expect_end 0
}
