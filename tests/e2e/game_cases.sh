# End-to-end cases of the game (KORV_GAME) in a terminal: the title and questions, line editing,
# refused lines, the play-again question, and the terminal after every end. Each case_NAME
# function is one test.

source "$(dirname "${BASH_SOURCE[0]}")/game_helpers.sh"

# The title and the questions at their rows and columns, at each of the fixed sizes.
case_title_and_questions_at_each_size() {
  local size
  for size in "80 25" "40 25" "80 24"; do
    game_start $size
    e2e_expect_grid 11 1 "ENTER SPEED (0-SPEED FREAK"
    e2e_expect_grid 12 1 "$SPEED_QUESTION"
    answer_speed_and_bowlers 100 1
    e2e_wait_for_grid 16 8 "BOWLER 1'S NAME:? "
    kill -TERM "$(e2e_pid)"
    e2e_expect_killed_by TERM
    e2e_tmux kill-server
  done
}

# A refused speed line stays on the screen, its messages follow a skipped row, and the question
# is asked again below them.
case_refused_speed_lines() {
  game_start 80 25
  e2e_type "12abc"
  e2e_keys Enter
  e2e_wait_for_grid 14 1 "Redo from start"
  e2e_expect_grid 12 27 "12ABC"
  e2e_expect_grid 15 1 "$SPEED_QUESTION"
  e2e_type "1E39"
  e2e_keys Enter
  e2e_wait_for_grid 17 1 "Overflow"
  e2e_expect_grid 18 1 "Redo from start"
  e2e_expect_grid 19 1 "$SPEED_QUESTION"
  e2e_type "250"
  e2e_keys Enter
  e2e_wait_for_grid 13 7 "$BOWLER_QUESTION"
  kill -HUP "$(e2e_pid)"
  e2e_expect_killed_by HUP
}

# The bowler count is one key, without Enter; other keys are ignored. Waiting for it costs no CPU.
# Keys are taken in order, so the name's first key standing first in the name shows that the keys
# before the count were ignored (a 5 taken as the count would have put "X02" in the name, a 0 no
# name question at all).
case_bowler_count_without_enter() {
  game_start 80 25
  answer_speed_and_bowlers 0 ""
  e2e_expect_idle 2
  e2e_type "5x02"
  e2e_wait_for_grid 16 8 "BOWLER 1'S NAME:? "
  e2e_type "q"
  e2e_wait_for_grid 16 26 "Q"
  e2e_expect_grid 16 8 "BOWLER 1'S NAME:? Q "
  e2e_keys Enter
  e2e_wait_for_grid 17 8 "BOWLER 2'S NAME:? "
  kill -TERM "$(e2e_pid)"
  e2e_expect_killed_by TERM
}

# Names are typed and edited in capitals (Shift gives small letters), with the editing keys.
case_typing_and_editing_names() {
  game_start 80 25
  answer_speed_and_bowlers 0 2
  e2e_wait_for_grid 16 8 "BOWLER 1'S NAME:? "
  e2e_type "abc"
  e2e_keys Home
  e2e_type "x"
  e2e_keys End
  e2e_type "De"
  e2e_wait_for_grid 16 26 "XBCdE"
  e2e_keys Enter
  e2e_wait_for_grid 17 8 "BOWLER 2'S NAME:? "
  e2e_type "fred"
  e2e_keys Home DC Right IC
  e2e_type "o"
  e2e_keys BSpace Left BSpace
  e2e_wait_for_grid 17 26 "ED    "
  e2e_keys C-c
  e2e_wait_for_grid 17 28 "*Break*"
  e2e_wait_for_grid 18 1 "Hit any key to return to system"
  e2e_type_until_end "k"
  e2e_expect_end 0
}

# After ten frames "PLAY AGAIN? Y OR N": Y starts again with the questions, another key ends.
case_play_again_then_end() {
  game_start 80 25
  answer_speed_and_bowlers 20 1
  e2e_wait_for_grid 16 8 "BOWLER 1'S NAME:? "
  e2e_type "ann"
  e2e_keys Enter
  bowl_until_play_again
  e2e_type "y"
  e2e_wait_for_grid 8 12 "KORVELLANDRIX!"
  e2e_expect_grid 12 1 "$SPEED_QUESTION"
  answer_speed_and_bowlers 20 1
  e2e_wait_for_grid 16 8 "BOWLER 1'S NAME:? "
  e2e_keys Enter
  bowl_until_play_again
  e2e_type "n"
  e2e_expect_end 0
}

# At speed 0 every aiming step still lasts a delay step: the aim does not spin, and a key still
# releases the ball.
case_aiming_at_speed_zero_does_not_spin() {
  game_start 80 25
  answer_speed_and_bowlers 0 1
  e2e_wait_for_grid 16 8 "BOWLER 1'S NAME:? "
  e2e_type "al"
  e2e_keys Enter
  e2e_wait_until "the ball to aim" 5 ball_aiming
  # A spinning aim takes the whole core; a fifth of it leaves room for a busy machine.
  e2e_expect_cpu_at_most 20 3 "while aiming at speed 0"
  e2e_type " "
  e2e_wait_until "the ball to roll" 5 ball_left_the_edge
  kill -TERM "$(e2e_pid)"
  e2e_expect_killed_by TERM
}
