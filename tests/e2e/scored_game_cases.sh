# A whole game of one bowler in the built program, aimed at chosen rows. At a speed of 1000 the
# aiming ball stands a second on every row, so the script reads its row from the screen and
# releases it there; the marks and the running total are read back from the score sheet.

source "$(dirname "${BASH_SOURCE[0]}")/game_helpers.sh"

# A spare in frame 1, strikes in frames 2 to 9, and three strikes in the tenth: 290.
case_aimed_game_marks_and_total() {
  start_one_bowler_game

  release_at 18
  expect_total 3
  e2e_expect_grid 3 10 "3"
  release_at 20
  expect_total 10
  e2e_expect_grid 3 10 "3/"
  local frame
  for frame in 2 3 4 5 6 7 8 9; do
    release_at 20
    e2e_wait_for_grid 3 $((3 * frame + 7)) "X" 10
  done
  expect_total 230
  release_at 20
  e2e_wait_for_grid 20 1 "TAKE TWO MORE BALLS, AL" 10
  release_at 20
  release_at 20
  e2e_wait_for_grid 3 37 "XXX" 10
  expect_total 290
  e2e_wait_for_grid 16 10 "PLAY AGAIN? Y OR N" 10
  e2e_type "n"
  e2e_expect_end 0
}
