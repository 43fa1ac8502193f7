# The game in its window, end to end. Every case_NAME function is one test (run.sh).

# Started without a terminal where a display is, the game opens its window: the title and the
# speed question stand in cyan on black, every pixel of every cell as the font draws it, inside a
# black border. Closing the window ends the game at once with status 0.
case_title_then_close() {
  wx_start_game
  wx_wait_for 8 12 3 0 "KORVELLANDRIX!"
  wx_shows 11 1 3 0 "ENTER SPEED (0-SPEED FREAK" || wx_fail "the speed question's first row"
  wx_shows 12 1 3 0 "1000-COFFEE BREAK TIME) ?" || wx_fail "the speed question's second row"
  wx_shows 1 1 3 0 "                                        " || wx_fail "a blank first row"
  [ "$("$KORV_XSCREEN" border)" = 0 ] || wx_fail "the border is not black"
  "$KORV_XSCREEN" close
  wx_wait_exit 1
  wx_expect_status 0
}

# The column of ball BALL's mark (1 to 12) on the first bowler's row, and its colours: the first
# mark of a frame in green on black, the tenth frame's bonus balls in reverse.
mark_col() {
  local ball="$1" frame=$(($1 < 10 ? $1 : 10))
  echo $((3 * frame + 7 + (ball > 10 ? ball - 10 : 0)))
}
mark_colours() {
  if [ "$1" -gt 10 ]; then echo "0 2"; else echo "2 0"; fi
}

# A whole game of one bowler by keys: the name typed in small letters arrives in capitals, the
# keypad's 1 is End (which the bowler question ignores) while the main row's 1 answers it, every
# ball released on row 20 is a strike, and the total reaches 300; N ends the game with status 0.
case_whole_game_by_keys() {
  wx_start_game --window
  wx_wait_for 12 1 3 0 "1000-COFFEE BREAK TIME) ?"
  wx_type 300
  wx_key Return
  wx_wait_for 13 7 3 0 "HOW MANY BOWLERS ?(1-4):"
  wx_key KP_End  # the keypad's 1 key as it is without Num Lock: xdotool presses Num Lock for KP_1
  # The keys are taken in the order they came: had the keypad's 1 answered, the main row's 1 would
  # begin the name, which the score sheet then shows as "1AL".
  wx_type 1
  wx_wait_for 16 8 3 0 "BOWLER 1'S NAME:"
  wx_type al
  wx_key Return
  wx_wait_for 20 1 0 2 "O"
  wx_shows 3 1 2 0 "AL" || wx_fail "the keypad's 1 answered the bowler question"
  wx_shows 12 1 2 0 "AL:" || wx_fail "the bowler's name on the sheet"
  local ball
  for ball in $(seq 1 12); do
    wx_wait_for 20 1 0 2 "O"
    wx_key space
    # shellcheck disable=SC2046 # the colours are two words
    wx_wait_for 3 "$(mark_col "$ball")" $(mark_colours "$ball") "X"
  done
  wx_wait_for 16 10 0 2 "PLAY AGAIN? Y OR N"
  wx_shows 12 11 2 0 " 300 " || wx_fail "the total is not 300"
  wx_type n
  wx_wait_exit 2
  wx_expect_status 0
}

# Closing the window while the ball rolls ends the program within a second, with status 0.
case_close_mid_roll() {
  wx_start_game --window
  wx_answer_setup 300 al
  wx_wait_for 20 1 0 2 "O"
  wx_key space
  # The ball has left the edge: it rolls. (A column of its roll shows for only 33 ms, which a
  # busy machine's screenshots can miss.)
  local deadline=$((SECONDS + 10))
  while wx_shows 20 1 0 2 "O"; do
    [ "$SECONDS" -lt "$deadline" ] || wx_fail "the ball never left the edge"
    sleep 0.02
  done
  local start=$EPOCHREALTIME
  "$KORV_XSCREEN" close
  wx_wait_exit 1
  wx_expect_status 0
  awk -v s="$start" -v e="$EPOCHREALTIME" 'BEGIN { printf "ended %.3f s after the close\n", e - s }'
}

# TERM, INT and HUP end the game in its window as in the terminal: at once, through the game's
# end, and then the process by the signal (status 128 + its number).
case_signals_end_the_game() {
  local signal
  for signal in TERM:143 INT:130 HUP:129; do
    wx_start_game --window
    wx_wait_for 8 12 3 0 "KORVELLANDRIX!"
    kill -"${signal%:*}" "$WX_GAME_PID"
    wx_wait_exit 1
    wx_expect_status "${signal#*:}"
  done
}
