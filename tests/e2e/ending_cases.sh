# End-to-end cases of the game's ends (KORV_GAME): in a terminal of 40 columns nothing is drawn
# after the game's last picture, in GNU screen with its default settings (no alternate screen)
# the shell is left in the terminal's own colours, and the final sheet fits the terminal's width.
# Each case_NAME function is one test.

source "$(dirname "${BASH_SOURCE[0]}")/game_helpers.sh"

# Everything the pane's program writes from now on goes to $E2E_DIR/output.
record_output() {
  e2e_tmux pipe-pane -t e2e "cat >>'$E2E_DIR/output'"
}

recorded() {
  grep -qF -- "$1" "$E2E_DIR/output" 2>/dev/null
}

# The game's last picture is the last thing it draws: the display restored at the end is not, so
# a terminal of 40 columns, too narrow for the 80 columns the display started with, is not asked
# to be larger on the way out.
expect_nothing_drawn_after_the_game() {
  e2e_wait_until "the end in the recorded output" 5 recorded "E2E PROGRAM ENDED"
  ! recorded "larger" ||
    e2e_fail "the request for a larger window was drawn: $(tr -c '[:print:]' . <"$E2E_DIR/output" |
      tail -c 300)"
}

# Answers the questions for the bowlers NAMES at speed 0, releases every ball as soon as it aims,
# keeps each bowler's total from the score panel in TOTALS, then answers "N" to play again.
TOTALS=()
play_to_the_end() {
  local names=("$@") k
  answer_speed_and_bowlers 0 "${#names[@]}"
  for ((k = 0; k < ${#names[@]}; k++)); do
    e2e_wait_for_grid $((16 + k)) 8 "BOWLER $((k + 1))'S NAME:? "
    e2e_type "${names[k]}"
    e2e_keys Enter
  done
  e2e_wait_for_grid 3 1 "${names[0]^^}"
  bowl_until_play_again
  TOTALS=()
  for ((k = 0; k < ${#names[@]}; k++)); do
    local panel
    panel="$(e2e_grid_row $((k < 2 ? 12 : 14)))"
    panel="${panel:$((k % 2 * 20 + 10)):5}"
    TOTALS+=("${panel// /}")
  done
  e2e_type "n"
}

# Checks the final sheet on the normal screen: the frame numbers, each of the bowlers NAMES with
# marks, and on one line with the name the total that the panel showed (beside the marks, or in
# a panel line "NAME: TOTAL"); and that no line of the terminal was wrapped. SCREEN is the
# terminal's text, its wrapped lines joined into one.
expect_final_sheet() {
  local screen="$1" k=0 name
  shift
  grep -qF "1  2  3  4  5  6  7  8  9  10" <<<"$screen" || e2e_fail "no frame numbers"
  for name in "$@"; do
    name="${name^^}"
    local total="${TOTALS[k]}"
    k=$((k + 1))
    grep -qE "^${name} +[^ ]" <<<"$screen" || e2e_fail "no marks of $name"
    grep -qE "(^|  )${name}: +${total}( |$)|^${name} .* ${total}$" <<<"$screen" ||
      e2e_fail "no total $total of $name"
  done
  local line
  while IFS= read -r line; do
    [ "${#line}" -le "$E2E_COLS" ] || e2e_fail "a line of ${#line} columns: \"$line\""
  done <<<"$screen"
}

# A whole game of two bowlers at 40 x 25 ends by its normal way: nothing more is drawn, and the
# final sheet follows on the normal screen within the 40 columns, the totals under the frames.
case_normal_end_at_40_columns() {
  game_start 40 25
  record_output
  play_to_the_end al bo
  e2e_expect_end 0 10
  expect_nothing_drawn_after_the_game
  expect_final_sheet "$(e2e_tmux capture-pane -p -J -t e2e)" al bo
}

# Ctrl+C at a question, and TERM, end a game at 40 x 25 with nothing drawn after its picture.
case_stops_at_40_columns() {
  local end
  for end in break TERM; do
    game_start 40 25
    record_output
    case "$end" in
      break)
        e2e_keys C-c
        e2e_wait_for "Hit any key to return to system"
        e2e_type_until_end "k"
        e2e_expect_end 0
        ;;
      TERM)
        kill -TERM "$(e2e_pid)"
        e2e_expect_killed_by TERM
        ;;
    esac
    expect_nothing_drawn_after_the_game
    e2e_tmux kill-server
    rm -f "$E2E_DIR/output"
  done
}

# Checks that every cell of the terminal shows its own default background.
expect_default_backgrounds() {
  local row blank
  blank="$(printf -- '-%.0s' $(seq 1 "$E2E_COLS"))"
  for ((row = 0; row < E2E_ROWS; row++)); do
    [ "$(e2e_backgrounds "$row")" = "$blank" ] ||
      e2e_fail "row $((row + 1)) not in the default background: $(e2e_backgrounds "$row")"
  done
}

# Starts the game in GNU screen with its default settings in a pane of COLS x 25, from a shell
# that stays on after it and says how it ended. Screen's picture is read through the tmux around
# it.
game_in_gnu_screen() {
  rm -f "$E2E_DIR/game.pid"
  printf '%s\n' '( echo "$BASHPID" >"$E2E_DIR/game.pid" && exec "$KORV_GAME" )' \
    'echo "GAME ENDED $?"' 'exec sleep 3600' >"$E2E_DIR/in_screen.sh"
  gnu_screen_start "$1" 25 env KORV_GAME="$KORV_GAME" E2E_DIR="$E2E_DIR" \
    bash --norc --noprofile "$E2E_DIR/in_screen.sh"
  e2e_wait_for_grid 8 12 "KORVELLANDRIX!"
}

# A whole game in GNU screen, then the shell that started it: the screen erased in the
# terminal's own colours, the final sheet readable.
end_in_gnu_screen_at() {
  game_in_gnu_screen "$1"
  play_to_the_end ann
  e2e_wait_for "GAME ENDED 0" 10
  expect_default_backgrounds
  expect_final_sheet "$(e2e_screen)" ann
}

case_gnu_screen_end_at_80_columns() {
  end_in_gnu_screen_at 80
}

case_gnu_screen_end_at_40_columns() {
  end_in_gnu_screen_at 40
}

# TERM from outside in GNU screen leaves the shell in the terminal's own colours too, with
# nothing of the game left on the screen, at 80 and at 40 columns.
case_gnu_screen_stop_by_term() {
  local cols
  for cols in 80 40; do
    game_in_gnu_screen "$cols"
    kill -TERM "$(cat "$E2E_DIR/game.pid")"
    e2e_wait_for "GAME ENDED 143"
    expect_default_backgrounds
    # Only the shell's report of the signal and its line after the game stay.
    [ "$(e2e_screen | sed '/^$/d')" = $'Terminated\nGAME ENDED 143' ] ||
      e2e_fail "the game's end left text"
    e2e_tmux kill-server
    local started
    mapfile -t started < <(e2e_started_processes)
    e2e_end_processes 2 "${started[@]}"
    rm -rf "$E2E_DIR/screens"
  done
}
