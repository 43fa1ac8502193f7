# End-to-end cases of the game (KORV_GAME) on other terminals and settings than tmux's own:
# GNU screen without background colour erase, a locale without UTF-8, a terminal that cannot
# place its cursor, xterm's double-width lines under Xvfb, a window too small mid-game, Enter
# typed before the game took the terminal, and the final sheet left on the normal screen. Each
# case_NAME function is one test.

source "$(dirname "${BASH_SOURCE[0]}")/game_helpers.sh"
source "$(dirname "${BASH_SOURCE[0]}")/x_display.sh"

# Starts the game in a pane of COLS x ROWS through a script of shell lines that end by running
# it as "$KORV_GAME" (the pane's command line keeps no quotes).
start_game_by_script() {
  local cols="$1" rows="$2"
  shift 2
  printf '%s\n' "$@" >"$E2E_DIR/start.sh"
  e2e_start "$cols" "$rows" env KORV_GAME="$KORV_GAME" E2E_DIR="$E2E_DIR" bash "$E2E_DIR/start.sh"
}

# In GNU screen with its default settings (no background colour erase) every cell of the lane
# shows the bowler's colour, the erased ones too.
case_gnu_screen_shows_the_lane_in_its_colour() {
  command -v screen >/dev/null || { echo "GNU screen is not installed" >&2; exit 77; }
  mkdir -m 700 "$E2E_DIR/screens"
  e2e_start 80 25 env SCREENDIR="$E2E_DIR/screens" screen -c /dev/null -q "$KORV_GAME"
  e2e_wait_for_grid 8 12 "KORVELLANDRIX!"
  name_one_slow_bowler
  e2e_wait_until "the ball to aim" 5 ball_aiming
  # The lane is columns 1 to 39 of the grid: 78 terminal columns, then black.
  local row lane
  lane="$(printf '2%.0s' $(seq 1 78))00"
  for row in 16 17 18 19 20 21 22 23 24; do
    [ "$(e2e_backgrounds $((row - 1)))" = "$lane" ] ||
      e2e_fail "lane row $row: backgrounds $(e2e_backgrounds $((row - 1)))"
  done
  [ "$(e2e_backgrounds 0 | tr -d -- '-0')" = "" ] || e2e_fail "the sheet's row 1 is not on black"
}

# With LANG=C the lane and the sheet show in ASCII (rules "-", separators "|", pins "i"), and after
# a whole game the final sheet stays on the normal screen, in ASCII too.
case_ascii_locale_and_the_final_sheet() {
  e2e_start 80 25 env LANG=C LC_ALL=C "$KORV_GAME"
  e2e_wait_for_grid 8 12 "KORVELLANDRIX!"
  answer_speed_and_bowlers 20 1
  e2e_wait_for_grid 16 8 "BOWLER 1'S NAME:? "
  e2e_type "ann"
  e2e_keys Enter
  e2e_wait_for_grid 3 1 "ANN"
  e2e_expect_grid 2 10 "-------------------------------"
  e2e_expect_grid 3 12 "|  |  |"
  e2e_expect_grid 15 1 "---------------------------------------"
  e2e_wait_for_grid 17 39 "i"
  e2e_expect_grid 19 37 "i i"
  bowl_until_play_again
  e2e_expect_grid 3 1 "ANN"
  e2e_expect_grid 3 36 "|"
  e2e_type "n"
  e2e_expect_end 0 10
  local screen
  screen="$(e2e_screen)"
  grep -qxF "          1  2  3  4  5  6  7  8  9  10" <<<"$screen" ||
    e2e_fail "no frame numbers on the normal screen"
  grep -qE '^ANN      .{2}\|.{2}\|.{2}\|.{2}\|.{2}\|.{2}\|.{2}\|.{2}\|.{2}\|.{3} +[0-9]+$' \
    <<<"$screen" || e2e_fail "no marks and total of ANN on the normal screen"
}

# A terminal without cursor addressing is refused before anything is drawn: one line on standard
# error naming TERM, nothing on standard output, status 1, the terminal untouched.
case_dumb_terminal_is_refused() {
  start_game_by_script 80 25 'TERM=dumb exec "$KORV_GAME" 2>"$E2E_DIR/stderr"'
  e2e_expect_end 1
  [ "$(wc -l <"$E2E_DIR/stderr")" = 1 ] || e2e_fail "standard error: $(cat "$E2E_DIR/stderr")"
  grep -qF "TERM=dumb" "$E2E_DIR/stderr" || e2e_fail "TERM not named: $(cat "$E2E_DIR/stderr")"
  [ "$(e2e_screen | sed '/^$/d' | sed -n 1p)" = "E2E PROGRAM ENDED" ] ||
    e2e_fail "the program wrote to standard output"
}

# Shrunk below 40 x 24 while a question waits and while the ball aims, the game says the size it
# needs and the size now and stands still; grown back, it goes on from where it stood with the
# picture whole.
case_too_small_waits() {
  game_start 80 25
  e2e_tmux resize-window -t e2e -x 39 -y 25
  e2e_wait_for "40 x 24 or larger is needed"
  e2e_screen_has "(now 39 x 25)" || e2e_fail "the size now is not shown"
  e2e_type_and_wait_read $'1000\r'
  e2e_screen_has "$BOWLER_QUESTION" && e2e_fail "the game went on behind the request"
  e2e_tmux resize-window -t e2e -x 80 -y 25
  e2e_wait_for_grid 13 7 "$BOWLER_QUESTION"
  e2e_expect_grid 8 12 "KORVELLANDRIX!"
  e2e_expect_grid 12 1 "${SPEED_QUESTION}1000"
  e2e_type "1"
  e2e_wait_for_grid 16 8 "BOWLER 1'S NAME:? "
  e2e_type "al"
  e2e_keys Enter
  e2e_wait_for_grid 3 1 "AL"
  # A second a row: in three seconds the ball would go three rows on from row 20.
  local deadline=$((SECONDS + 30))
  until [ "$(aiming_row)" = 20 ]; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the ball never stood on row 20"
    sleep 0.05
  done
  e2e_tmux resize-window -t e2e -x 39 -y 25
  e2e_wait_for "40 x 24 or larger is needed"
  sleep 3
  e2e_tmux resize-window -t e2e -x 80 -y 25
  e2e_wait_until "the ball to aim" 5 ball_aiming
  local row
  row="$(aiming_row)"
  [ "$row" -ge 19 ] && [ "$row" -le 21 ] ||
    e2e_fail "the ball went on from row 20 to row $row while the window was too small"
  e2e_expect_grid 15 1 "───────────────────────────────────────"
  e2e_expect_grid 19 37 "Ω Ω"
  e2e_expect_grid 12 1 "AL:"
  e2e_type " "
  e2e_wait_until "the ball to roll" 5 ball_left_the_edge
  kill -TERM "$(e2e_pid)"
  e2e_expect_killed_by TERM
}

# Enter typed before the game has set up its terminal came as a line feed; it still answers the
# speed question.
case_enter_typed_before_start_up() {
  start_game_by_script 80 25 'sleep 0.7' 'exec "$KORV_GAME"'
  e2e_type "250"
  e2e_keys Enter
  e2e_wait_for_grid 13 7 "$BOWLER_QUESTION"
  e2e_expect_grid 12 27 "250"
  kill -TERM "$(e2e_pid)"
  e2e_expect_killed_by TERM
}

# xterm under Xvfb answers the version question as xterm: at 80 columns the title's rows are
# double-width lines, each glyph two columns wide with no blank between.
case_xterm_draws_double_width_lines() {
  local tool
  for tool in Xvfb xterm xwd xwininfo; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 77; }
  done
  E2E_XVFB="" E2E_XTERM=""
  trap 'kill $E2E_XTERM $E2E_XVFB 2>/dev/null || true; xterm_said; e2e_cleanup' EXIT
  xterm_said() {
    [ ! -s "$E2E_DIR/xterm.err" ] || { echo "xterm's standard error:" && cat "$E2E_DIR/xterm.err"; } >&2
  }
  e2e_start_display "$E2E_DIR" 800x600x24
  xterm -b 0 -geometry 80x25+0+0 -fa "DejaVu Sans Mono" -fs 10 -e "$KORV_GAME" \
    2>"$E2E_DIR/xterm.err" &
  E2E_XTERM=$!
  local geometry=""
  xterm_window() {
    kill -0 "$E2E_XTERM" 2>/dev/null || e2e_fail "xterm ended: $(cat "$E2E_DIR/xterm.err")"
    geometry="$(xwininfo -root -tree 2>/dev/null | grep -F '"XTerm"' |
      grep -oE '[0-9]+x[0-9]+\+0\+0' | sed -n 1p)"
    [ "${geometry%%x*}" -ge 160 ] 2>/dev/null  # mapped at its full size, 80 columns
  }
  e2e_wait_until "the xterm window" 30 xterm_window
  local width="${geometry%%x*}" height="${geometry#*x}"
  height="${height%%+*}"
  cells() {
    xwd -root -silent >"$E2E_DIR/shot.xwd" &&
      "$KORV_SCREEN_CELLS" "$E2E_DIR/shot.xwd" 0 0 "$width" "$height" 80 25 >"$E2E_DIR/cells"
  }
  title_drawn() {
    cells && [ "$(sed -n 8p "$E2E_DIR/cells" | cut -c 23-50 | tr -cd '#' | wc -c)" -ge 22 ]
  }
  e2e_wait_until "the title in double-width glyphs" 30 title_drawn ||
    e2e_fail "$(cat "$E2E_DIR/cells")"
  # A glyph and a blank a cell would leave every other column of the title empty.
  [ "$(sed -n 8p "$E2E_DIR/cells" | cut -c 1-22 | tr -cd '#')" = "" ] ||
    e2e_fail "the title does not start at grid column 12: $(sed -n 8p "$E2E_DIR/cells")"
}

# Where the locale the environment names was never generated, its name tells the character set:
# LANG=xx_YY.UTF-8 draws the rules and pins in UTF-8, LANG=C in ASCII.
case_locale_by_its_name() {
  local locale rule pin
  while read -r locale rule pin; do
    e2e_start 80 25 env -u LC_ALL -u LC_CTYPE LANG="$locale" "$KORV_GAME"
    e2e_wait_for_grid 8 12 "KORVELLANDRIX!"
    name_one_slow_bowler
    e2e_wait_for_grid 17 39 "$pin"
    e2e_expect_grid 15 1 "$rule$rule$rule"
    kill -TERM "$(e2e_pid)"
    e2e_expect_killed_by TERM
    e2e_tmux kill-server
  done <<'LOCALES'
xx_YY.UTF-8 ─ Ω
C - i
LOCALES
}
