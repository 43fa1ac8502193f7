# End-to-end cases of the game (KORV_GAME) against what a terminal or a user does to it mid-game:
# resizes while the ball rolls, a suspension, the terminal closing, and TERM at every stage. Each
# case_NAME function is one test.

source "$(dirname "${BASH_SOURCE[0]}")/game_helpers.sh"

# The picture after the first ball of the game, released on row 23, took the back pin of that
# row: the sheet with its mark, the panel's total, the lane's rules and the nine pins left. Blanks
# at the ends of rows are left out.
readonly PICTURE_AFTER_ONE_PIN='          1  2  3  4  5  6  7  8  9  10
         ───────────────────────────────
AL       1 │  │  │  │  │  │  │  │  │
         ───────────────────────────────







AL:        1


───────────────────────────────────────

                                      Ω
                                     Ω
                                    Ω Ω
                                   Ω Ω
                                    Ω Ω
                                     Ω


───────────────────────────────────────'


# The grid without the aiming ball (column 1 of the lane), blanks at the ends of rows dropped.
picture_without_aiming_ball() {
  e2e_grid | sed -e '16,24s/^O/ /' -e 's/ *$//'
}

picture_is() {
  [ "$(picture_without_aiming_ball)" = "$1" ]
}

# Waits up to 3 seconds for the whole grid to show PICTURE, then says where it differs.
expect_picture() {
  local deadline=$((SECONDS + 3))
  until picture_is "$1"; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      diff -u <(printf '%s\n' "$1") <(picture_without_aiming_ball) >&2 || true
      e2e_fail "the picture is not as expected"
    fi
    sleep 0.1
  done
}

# Releases both balls of an open frame as soon as each one aims: the first on row 23 (one pin),
# the second on row 23 again (none).
bowl_open_frame() {
  release_at 23
  release_at 23
}


# Resized over and over while the first ball rolls, through sizes too small to show the grid, the
# game ends the roll and draws the whole picture right at the size it was left at.
case_resize_while_the_ball_rolls() {
  start_one_bowler_game
  release_at 23
  local size
  for size in "40 25" "100 30" "30 20" "80 24" "120 40" "41 26" "79 25" "80 25" "100 30"; do
    e2e_tmux resize-window -t e2e -x "${size% *}" -y "${size#* }"
    sleep 0.08
  done
  E2E_COLS=100 E2E_ROWS=30
  e2e_wait_for_grid 3 10 "1"
  e2e_wait_until "the next ball to aim" 5 ball_aiming
  expect_picture "$PICTURE_AFTER_ONE_PIN"
  kill -TERM "$(e2e_pid)"
  e2e_expect_killed_by TERM
}

# Suspended while the ball rolls, the game gives the terminal back; continued, it paints the whole
# picture again on the fresh screen, finishes the roll and takes the key for the next ball.
case_suspend_and_continue_mid_roll() {
  start_one_bowler_game
  release_at 23
  kill -TSTP "$(e2e_pid)"
  e2e_expect_terminal_given_back
  e2e_resume
  e2e_wait_for_grid 3 10 "1"
  e2e_wait_until "the next ball to aim" 5 ball_aiming
  expect_picture "$PICTURE_AFTER_ONE_PIN"
  release_at 23
  e2e_wait_for_grid 3 11 "0"
  kill -TERM "$(e2e_pid)"
  e2e_expect_killed_by TERM
}

# The terminal closing (its pane killed while the ball aims, its whole server while the ball
# rolls and the tone clock runs) ends the game within a second; nothing is left using the CPU.
case_closing_the_terminal_mid_game() {
  local stage pid
  for stage in aiming rolling; do
    start_one_bowler_game
    e2e_wait_until "the ball to aim" 5 ball_aiming
    pid="$(e2e_pid)"
    if [ "$stage" = aiming ]; then
      e2e_tmux kill-pane -t e2e
    else
      release_at 23
      e2e_tmux kill-server
    fi
    e2e_expect_gone_within "$pid" 1
    e2e_tmux kill-server 2>/dev/null || true
  done
}

# TERM at each question ends the game by that signal, the terminal as it was.
case_term_at_each_question() {
  local stage
  for stage in speed bowlers name; do
    game_start 80 25
    if [ "$stage" != speed ]; then answer_speed_and_bowlers 100 ""; fi
    if [ "$stage" = name ]; then
      e2e_type "1"
      e2e_wait_for_grid 16 8 "BOWLER 1'S NAME:? "
      e2e_type "half"
    fi
    kill -TERM "$(e2e_pid)"
    e2e_expect_killed_by TERM
    e2e_tmux kill-server
  done
}

# TERM while the ball aims, and while it rolls with its tones queued.
case_term_while_aiming_and_rolling() {
  local stage
  for stage in aiming rolling; do
    start_one_bowler_game
    e2e_wait_until "the ball to aim" 5 ball_aiming
    if [ "$stage" = rolling ]; then release_at 23; fi
    kill -TERM "$(e2e_pid)"
    e2e_expect_killed_by TERM
    e2e_tmux kill-server
  done
}

# TERM during the pause of the tenth frame's bonus message.
case_term_at_the_tenth_frame_message() {
  start_one_bowler_game
  local frame
  for frame in 1 2 3 4 5 6 7 8 9; do bowl_open_frame; done
  release_at 20
  e2e_wait_for_grid 20 1 "TAKE TWO MORE BALLS, AL" 10
  kill -TERM "$(e2e_pid)"
  e2e_expect_killed_by TERM
}

# TERM at the play-again question.
case_term_at_play_again() {
  start_one_bowler_game
  local frame
  for frame in 1 2 3 4 5 6 7 8 9 10; do bowl_open_frame; done
  e2e_wait_for_grid 16 10 "PLAY AGAIN? Y OR N" 10
  kill -TERM "$(e2e_pid)"
  e2e_expect_killed_by TERM
}
