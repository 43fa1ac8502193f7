#!/usr/bin/env bash
# End to end in rxvt-unicode under Xvfb: the cursor blinks after the game exactly when it blinked
# before, whether the game ends by Ctrl+C at a question (the break stop) or by TERM. The blink
# state is read from X screenshots of the terminal's window taken over more than a second: nothing
# but the cursor changes in it then, so the window looks the same in every shot exactly when the
# cursor is steady. Last, a cursor set blinking by hand shows as blinking: the shots do tell.
# Skipped (77) where Xvfb, rxvt-unicode, xdotool or xwd are missing.
set -euo pipefail
for tool in Xvfb urxvt xdotool xwd md5sum; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 77; }
done
: "${KORV_GAME:?the path of the game}"
export LANG=C.UTF-8 LC_ALL=C.UTF-8

dir="$(mktemp -d "${TMPDIR:-/tmp}/korv-urxvt.XXXXXX")"
E2E_XVFB="" urxvt_pid=""
cleanup() {
  [ -z "$urxvt_pid" ] || kill "$urxvt_pid" 2>/dev/null || true
  [ -z "$E2E_XVFB" ] || kill "$E2E_XVFB" 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'e2e_fail "stopped by a signal (the test ran out of time?)"' TERM INT

e2e_fail() {
  echo "FAILED: $*" >&2
  exit 1
}
source "$(dirname "$0")/../wait_until.sh"
source "$(dirname "$0")/../x_display.sh"

e2e_start_display "$dir" 1024x768x24

# The shell inside the terminal: waits (its cursor idle after its text) until told to go on, runs
# the game, records how it ended, and waits again. The steps are marked by files.
cat >"$dir/inside.sh" <<'SCRIPT'
dir="$1" game="$2"
step() {
  touch "$dir/$1"
  until [ -e "$dir/go.$1" ]; do sleep 0.05; done
}
trap : INT
printf 'before the game'
step before
for ending in break term; do
  ( echo "$BASHPID" >"$dir/pid.tmp" && mv "$dir/pid.tmp" "$dir/pid" && exec "$game" )
  echo "$?" >"$dir/status.$ending"
  rm -f "$dir/pid"
  step "after.$ending"
done
printf '\033[0 q'
step blinking
SCRIPT

urxvt -geometry 80x25 -fn "xft:DejaVu Sans Mono:pixelsize=14" -e bash --norc --noprofile \
  "$dir/inside.sh" "$dir" "$KORV_GAME" 2>"$dir/urxvt.log" &
urxvt_pid=$!
window=""
find_window() {
  window="$(xdotool search --pid "$urxvt_pid" 2>/dev/null | sed -n 1p)"
  [ -n "$window" ]
}
e2e_wait_until "the terminal's window" 30 find_window
# The cursor blinks only in the window that has the focus, as a player's does.
timeout 10 xdotool windowfocus --sync "$window" || e2e_fail "no focus for the terminal's window"

shot() {
  xwd -silent -id "$window" | md5sum
}

# "blinking" or "steady", from shots over 1.5 seconds.
blink_state() {
  local shots
  shots="$(for _ in $(seq 15); do
    shot
    sleep 0.1
  done | sort -u | wc -l)"
  if [ "$shots" -gt 1 ]; then echo blinking; else echo steady; fi
}

go_on() {
  touch "$dir/go.$1"
}

game_on_screen() {
  [ -s "$dir/pid" ] && [ "$(shot)" != "$before_shot" ]
}

e2e_wait_until "the shell inside" 30 test -e "$dir/before"
sleep 0.2
before="$(blink_state)"
before_shot="$(shot)"
go_on before

# Ctrl+C at the speed question stops the game; any key after the pause ends it. The key is sent
# until the game has ended: keys typed during the pause are thrown away.
e2e_wait_until "the game to show" 30 game_on_screen
deadline=$((SECONDS + 20))
until [ -e "$dir/after.break" ]; do
  xdotool key ctrl+c
  sleep 0.3
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the game did not end after Ctrl+C"
done
[ "$(cat "$dir/status.break")" = 0 ] || e2e_fail "exit status $(cat "$dir/status.break") after the break stop"
after_break="$(blink_state)"
go_on after.break

e2e_wait_until "the game to show again" 30 game_on_screen
kill -TERM "$(cat "$dir/pid")"
e2e_wait_until "the game to end by TERM" 30 test -e "$dir/after.term"
[ "$(cat "$dir/status.term")" = 143 ] || e2e_fail "exit status $(cat "$dir/status.term") after TERM"
after_term="$(blink_state)"
go_on after.term

e2e_wait_until "the shell to set a blinking cursor" 30 test -e "$dir/blinking"
sleep 0.2
by_hand="$(blink_state)"
go_on blinking

echo "cursor before: $before; after the break stop: $after_break; after TERM: $after_term;" \
  "set blinking by hand: $by_hand"
[ "$by_hand" = blinking ] || e2e_fail "a blinking cursor does not show as blinking in the shots"
[ "$after_break" = "$before" ] || e2e_fail "the cursor is $after_break after the break stop, $before before"
[ "$after_term" = "$before" ] || e2e_fail "the cursor is $after_term after TERM, $before before"
