# Helpers of the game's end-to-end cases: starting the game, answering its questions, and
# releasing the aiming ball on a chosen row. Sourced by the *_cases.sh files of the game.

readonly SPEED_QUESTION="1000-COFFEE BREAK TIME) ? "
readonly BOWLER_QUESTION="HOW MANY BOWLERS ?(1-4):"
# At this speed the aiming ball stands a second on every row: a script can read its row and
# release it there.
readonly SLOW_AIM=1000

game_start() {
  e2e_start "$1" "$2" "$KORV_GAME"
  e2e_wait_for_grid 8 12 "KORVELLANDRIX!"
}

answer_speed_and_bowlers() {
  e2e_type "$1"
  e2e_keys Enter
  e2e_wait_for_grid 13 7 "$BOWLER_QUESTION"
  e2e_type "$2"
}

# Whether the aiming ball waits at the lane's left edge for the key that releases it.
ball_aiming() {
  [ -n "$(aiming_row)" ]
}

# Releases every ball as soon as it aims, until the play-again question shows.
bowl_until_play_again() {
  local deadline=$((SECONDS + 150))
  until e2e_grid_has 16 10 "PLAY AGAIN? Y OR N"; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "no play-again question"
    if ball_aiming; then
      e2e_type " "
      local rolled=$((SECONDS + 3))
      while ball_aiming && [ "$SECONDS" -lt "$rolled" ]; do sleep 0.05; done
    else
      sleep 0.1
    fi
  done
}

# The lane row (16-24) on which the aiming ball stands in column 1, or nothing.
aiming_row() {
  e2e_grid | sed -n '16,24p' | grep -n '^O' | sed -n 1p | cut -d: -f1 | awk '{ print $1 + 15 }'
}

ball_left_the_edge() {
  ! ball_aiming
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

# Answers the title's questions for one bowler "AL" at a speed of one second an aiming step and
# waits for the lane.
name_one_slow_bowler() {
  answer_speed_and_bowlers "$SLOW_AIM" 1
  e2e_wait_for_grid 16 8 "BOWLER 1'S NAME:? "
  e2e_type "al"
  e2e_keys Enter
  e2e_wait_for_grid 3 1 "AL"
}

# Starts a game of one bowler "AL" at a speed of one second an aiming step and waits for the lane.
start_one_bowler_game() {
  game_start "${1:-80}" "${2:-25}"
  name_one_slow_bowler
}

# The background colour of each terminal column of terminal row ROW (from 0), read from tmux's
# capture with its colour sequences: 0-7 for the eight ANSI backgrounds, "-" for the default.
e2e_backgrounds() {
  local line bg=- out="" i=0 c rest sequence params p
  line="$(e2e_tmux capture-pane -e -p -N -t e2e -S "$1" -E "$1")"
  while [ "$i" -lt "${#line}" ]; do
    c="${line:i:1}"
    if [ "$c" = $'\e' ]; then
      rest="${line:i}"
      sequence="${rest%%m*}"
      i=$((i + ${#sequence} + 1))
      params="${sequence#??}"
      IFS=';' read -r -a p <<<"${params:-0}"
      local k=0
      while [ "$k" -lt "${#p[@]}" ]; do
        case "${p[k]}" in
          0 | 49) bg=- ;;
          4[0-7]) bg="${p[k]#4}" ;;
          10[0-7]) bg="${p[k]#10}" ;;
          38 | 48)
            if [ "${p[k + 1]:-}" = 5 ]; then
              [ "${p[k]}" = 48 ] && bg=$((${p[k + 2]} % 8))
              k=$((k + 2))
            else
              k=$((k + 4))
            fi
            ;;
        esac
        k=$((k + 1))
      done
      continue
    fi
    out+="$bg"
    i=$((i + 1))
  done
  while [ "${#out}" -lt "$E2E_COLS" ]; do out+=-; done
  printf '%s\n' "${out:0:$E2E_COLS}"
}

# Starts COMMAND [ARGS...] in GNU screen with its default settings (no alternate screen, no
# background colour erase) in a pane of COLS x ROWS, its socket in a folder of the test's own.
# Screen's session outlives the pane (it detaches when its terminal goes): the harness ends it
# with everything else the test started.
gnu_screen_start() {
  command -v screen >/dev/null || { echo "GNU screen is not installed" >&2; exit 77; }
  local cols="$1" rows="$2"
  shift 2
  mkdir -m 700 "$E2E_DIR/screens"
  e2e_start "$cols" "$rows" env SCREENDIR="$E2E_DIR/screens" screen -c /dev/null -q "$@"
}
