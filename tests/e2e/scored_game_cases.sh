# A whole game of one bowler in the built program, aimed at chosen rows. At a speed of 1000 the
# aiming ball stands a second on every row, so the script reads its row from the screen and
# releases it there; the marks and the running total are read back from the score sheet.

readonly SLOW_AIM=1000

# The lane row (16-24) on which the aiming ball stands in column 1, or nothing.
aiming_row() {
  e2e_grid | sed -n '16,24p' | grep -n '^O' | head -n 1 | cut -d: -f1 | awk '{ print $1 + 15 }'
}

ball_left_the_edge() {
  [ -z "$(aiming_row)" ]
}

# Waits until the aiming ball stands on ROW, then releases it there.
release_at() {
  local row="$1" deadline=$((SECONDS + 30))
  until [ "$(aiming_row)" = "$row" ]; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the ball never stood on row $row"
    sleep 0.05
  done
  e2e_type " "
  e2e_wait_until "the ball to roll from row $row" 5 ball_left_the_edge
}

# Waits until the score panel shows TOTAL for the first bowler.
expect_total() {
  e2e_wait_for_grid 12 11 " $1 " 10
}

# A spare in frame 1, strikes in frames 2 to 9, and three strikes in the tenth: 290.
case_aimed_game_marks_and_total() {
  e2e_start 80 25 "$KORV_GAME"
  e2e_wait_for_grid 8 12 "KORVELLANDRIX!"
  e2e_type "$SLOW_AIM"
  e2e_keys Enter
  e2e_wait_for_grid 13 7 "HOW MANY BOWLERS ?(1-4):"
  e2e_type "1"
  e2e_wait_for_grid 16 8 "BOWLER 1'S NAME:? "
  e2e_type "al"
  e2e_keys Enter
  e2e_wait_for_grid 3 1 "AL"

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
