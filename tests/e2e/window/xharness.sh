# The window's end-to-end harness: a private Xvfb display, the game started on it without a
# terminal, keys typed with xdotool, the window read back with korv_xscreen, which checks every
# cell's pixels against the glyph font and the palette. Source it from bash, then call
# wx_start_game [ARGS...] and the helpers below. A helper that checks something ends the test with
# a message and the window's text when it fails.

set -euo pipefail
export LANG=C.UTF-8 LC_ALL=C.UTF-8

WX_DIR="$(mktemp -d "${TMPDIR:-/tmp}/korv-window-e2e.XXXXXX")"
E2E_XVFB=""
WX_GAME_PID=""
WX_WM_PID=""

wx_cleanup() {
  [ -z "$WX_GAME_PID" ] || kill -KILL "$WX_GAME_PID" 2>/dev/null || true
  [ -z "$WX_WM_PID" ] || kill "$WX_WM_PID" 2>/dev/null || true
  [ -z "$E2E_XVFB" ] || kill "$E2E_XVFB" 2>/dev/null || true
  rm -rf "$WX_DIR"
}
trap wx_cleanup EXIT
trap 'wx_fail "stopped by a signal (the test ran out of time?)"' TERM INT

wx_fail() {
  echo "FAILED: $*" >&2
  echo "--- window ---" >&2
  "$KORV_XSCREEN" text >&2 || echo "(no window)" >&2
  echo "--- the game's standard error ---" >&2
  cat "$WX_DIR/err" >&2 2>/dev/null || true
  exit 1
}
# The shared helpers below end a test through e2e_fail.
e2e_fail() {
  wx_fail "$@"
}
source "$(dirname "${BASH_SOURCE[0]}")/../wait_until.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../x_display.sh"

# A display of its own: a 1280 x 1024 desktop, the size the full-screen case expects.
wx_start_display() {
  e2e_start_display "$WX_DIR" 1280x1024x24
}

# A window manager on the display (openbox, which puts windows in full screen when asked), once it
# has finished starting: it names itself on the root window early, but a window mapped before it
# has finished is never managed, nor shown. Skips the test (77) where openbox is missing.
wx_start_window_manager() {
  command -v openbox >/dev/null || { echo "openbox is not installed" >&2; exit 77; }
  [ -n "$E2E_XVFB" ] || wx_start_display
  openbox --sm-disable --startup "touch $WX_DIR/wm-started" >/dev/null 2>&1 &
  WX_WM_PID=$!
  local deadline=$((SECONDS + 10))
  until [ -e "$WX_DIR/wm-started" ]; do
    [ "$SECONDS" -lt "$deadline" ] || wx_fail "openbox did not start"
    sleep 0.05
  done
}

# Starts the game with ARGS on the display, its input and output away from any terminal, as a
# desktop starts it, with SDL's disk driver for a sound card; waits for its window and gives it
# the keyboard.
wx_start_game() {
  [ -n "${DISPLAY:-}" ] && [ -n "$E2E_XVFB" ] || wx_start_display
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null "$KORV_GAME" "$@" </dev/null >"$WX_DIR/out" \
    2>"$WX_DIR/err" &
  WX_GAME_PID=$!
  WX_WINDOW="$("$KORV_XSCREEN" wait 10000)" || wx_fail "no window"
  xdotool windowfocus --sync "$WX_WINDOW"
}

# Whether TEXT stands at ROW, COL in FG on BG, every pixel as the font draws it.
wx_shows() {
  "$KORV_XSCREEN" check "$1" "$2" "$3" "$4" "$5" >/dev/null
}

# Waits up to SECONDS (default 10) for wx_shows ROW COL FG BG TEXT.
wx_wait_for() {
  local row="$1" col="$2" fg="$3" bg="$4" text="$5" seconds="${6:-10}"
  local deadline=$((SECONDS + seconds))
  until wx_shows "$row" "$col" "$fg" "$bg" "$text"; do
    [ "$SECONDS" -lt "$deadline" ] || wx_fail "\"$text\" in $fg on $bg at row $row, column $col"
    sleep 0.02
  done
}

wx_type() {
  xdotool type --delay 40 "$1"
}

wx_key() {
  xdotool key --delay 40 "$@"
}

# Waits up to SECONDS for the game to end; its exit status in WX_STATUS.
wx_wait_exit() {
  local seconds="$1" waited=0
  while kill -0 "$WX_GAME_PID" 2>/dev/null; do
    [ "$waited" -lt $((seconds * 100)) ] || wx_fail "the game still runs after $seconds s"
    sleep 0.01
    waited=$((waited + 1))
  done
  WX_STATUS=0
  wait "$WX_GAME_PID" || WX_STATUS=$?
  WX_GAME_PID=""
}

wx_expect_status() {
  [ "$WX_STATUS" = "$1" ] || wx_fail "exit status $WX_STATUS, expected $1"
}

# Answers the set-up questions: speed SPEED, one bowler named NAME (typed in small letters).
wx_answer_setup() {
  local speed="$1" name="$2"
  wx_wait_for 12 1 3 0 "1000-COFFEE BREAK TIME) ?"
  wx_type "$speed"
  wx_key Return
  wx_wait_for 13 7 3 0 "HOW MANY BOWLERS ?(1-4):"
  wx_type 1
  wx_wait_for 16 8 3 0 "BOWLER 1'S NAME:"
  wx_type "$name"
  wx_key Return
}

# Waits up to 10 s for the window to be WIDTH x HEIGHT.
wx_wait_for_size() {
  local deadline=$((SECONDS + 10))
  until [ "$("$KORV_XSCREEN" size)" = "$1 $2" ]; do
    [ "$SECONDS" -lt "$deadline" ] || wx_fail "the window is $("$KORV_XSCREEN" size), not $1 x $2"
    sleep 0.02
  done
}

# Whether standard error holds exactly one line, and it matches the extended regular expression.
wx_one_error_line() {
  [ "$(wc -l <"$WX_DIR/err")" = 1 ] && grep -Eq "$1" "$WX_DIR/err"
}
