# The end-to-end harness: runs a program in a tmux pane of a fixed size on a private tmux server,
# sends it keys, reads the screen back and checks the terminal's settings after it ends.
# Source it from bash, then call e2e_start COLS ROWS PROGRAM [ARGS...] and the helpers below.
# Every helper that checks something ends the test with a message and the screen when it fails.

set -euo pipefail
export LANG=C.UTF-8 LC_ALL=C.UTF-8

E2E_DIR="$(mktemp -d "${TMPDIR:-/tmp}/korv-e2e.XXXXXX")"
E2E_SOCKET="korv-e2e-$$"
E2E_COLS=80
E2E_ROWS=25
E2E_GRID_WIDTH=40  # the game's text mode; the host doubles its cells from 80 columns up

e2e_tmux() {
  tmux -L "$E2E_SOCKET" -f /dev/null "$@"
}

# Every process the test starts in tmux carries KORV_E2E_MARK=E2E_DIR in its environment (the
# tmux server is started with it, and its panes inherit it), so the test can find and end, by
# pid, what it started, daemons such as GNU screen's session too, which a closed pane leaves
# running detached.
e2e_started_processes() {
  local file pid
  for file in $(grep -lzxF "KORV_E2E_MARK=$E2E_DIR" /proc/[0-9]*/environ 2>/dev/null); do
    pid="${file#/proc/}"
    pid="${pid%/environ}"
    [ "$pid" = $$ ] || [ "$pid" = "$BASHPID" ] || echo "$pid"
  done
}

# Ends the processes PID... : TERM (and CONT, for a stopped one to take it), then KILL for any
# still running after SECONDS.
e2e_end_processes() {
  local seconds="$1" pid
  shift
  local left=("$@")
  [ ${#left[@]} -gt 0 ] || return 0
  kill -TERM "${left[@]}" 2>/dev/null || true
  kill -CONT "${left[@]}" 2>/dev/null || true
  local deadline=$((SECONDS + seconds))
  while [ ${#left[@]} -gt 0 ] && [ "$SECONDS" -lt "$deadline" ]; do
    sleep 0.05
    set -- "${left[@]}"
    left=()
    for pid in "$@"; do
      [ "$(awk '{ print $3 }' "/proc/$pid/stat" 2>/dev/null || echo Z)" = Z ] || left+=("$pid")
    done
  done
  [ ${#left[@]} -eq 0 ] || kill -KILL "${left[@]}" 2>/dev/null || true
}

e2e_cleanup() {
  e2e_tmux kill-server 2>/dev/null || true
  local started
  mapfile -t started < <(e2e_started_processes)
  e2e_end_processes 2 "${started[@]}"
  rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT
# Stopped from outside (the test's time ran out, or Ctrl+C), the test still ends what it started.
trap 'e2e_fail "stopped by a signal (the test ran out of time?)"' TERM INT

e2e_fail() {
  echo "FAILED: $*" >&2
  echo "--- screen (${E2E_COLS}x${E2E_ROWS}) ---" >&2
  e2e_screen >&2 || true
  echo "---" >&2
  exit 1
}

# Starts PROGRAM in a new pane of COLS x ROWS. The pane runs a small shell script that records
# `stty -a` before and after the program, and its exit status, then stays open. The script has job
# control, as an interactive shell does: a program stopped by TSTP is given back the terminal by
# `fg` once the test asks for it (e2e_resume). With E2E_JOB_CONTROL=off it has none: the program
# shares the shell's process group, and a test continues it with kill -CONT.
e2e_start() {
  E2E_COLS="$1" E2E_ROWS="$2"
  shift 2
  rm -f "$E2E_DIR"/pid "$E2E_DIR"/status "$E2E_DIR"/stty.* "$E2E_DIR"/stopped "$E2E_DIR"/resume
  cat >"$E2E_DIR/run.sh" <<'SCRIPT'
dir="$1"; shift
[ "$E2E_JOB_CONTROL" = off ] || set -m
ulimit -c 0  # a program ended by QUIT leaves no core file behind
trap : INT QUIT  # a program ended by INT or QUIT is recorded, where a shell would end with it
stty -a >"$dir/stty.before"
( echo "$BASHPID" >"$dir/pid.tmp" && mv "$dir/pid.tmp" "$dir/pid" && exec "$@" )
status=$?
while [ "$status" = 148 ] || [ "$status" = 147 ]; do  # stopped (TSTP, STOP): the shell has the terminal
  stty -a >"$dir/stty.stopped"
  touch "$dir/stopped"
  until [ -e "$dir/resume" ]; do sleep 0.05; done
  rm -f "$dir/resume" "$dir/stopped"
  fg >/dev/null
  status=$?
done
echo "$status" >"$dir/status.tmp"
stty -a >"$dir/stty.after"
leftover=""
IFS= read -r -s -t 0.3 -n 200 leftover || true
printf '%s' "$leftover" >"$dir/leftover"
printf 'E2E PROGRAM ENDED\n'
mv "$dir/status.tmp" "$dir/status"
exec sleep 3600
SCRIPT
  # The command as separate arguments, which tmux runs without a shell: the program's path and
  # arguments arrive as they are, blanks and all.
  KORV_E2E_MARK="$E2E_DIR" e2e_tmux new-session -d -s e2e -x "$E2E_COLS" -y "$E2E_ROWS" \
    env "COLORTERM=${COLORTERM:-}" "E2E_JOB_CONTROL=${E2E_JOB_CONTROL:-on}" \
    bash --norc --noprofile "$E2E_DIR/run.sh" "$E2E_DIR" "$@"
  e2e_tmux set-option -g remain-on-exit on >/dev/null
  e2e_wait_until "the program to start" 5 test -s "$E2E_DIR/pid"
}

# Continues a stopped program the way a shell's fg does.
e2e_resume() {
  touch "$E2E_DIR/resume"
}

e2e_stopped() {
  test -e "$E2E_DIR/stopped"
}

# Whether the program's process is stopped, whoever stopped it.
e2e_process_stopped() {
  [ "$(awk '{ print $3 }' "/proc/$(e2e_pid)/stat")" = T ]
}

# The terminal's settings, without its size (which a test may change).
e2e_settings() {
  sed -e 's/rows [0-9]*; columns [0-9]*; //' "$1"
}

source "$(dirname "${BASH_SOURCE[0]}")/wait_until.sh"

e2e_pid() {
  cat "$E2E_DIR/pid"
}

# Keys by tmux's names (Enter, Escape, Home, F1, C-c, M-a, ...).
e2e_keys() {
  e2e_tmux send-keys -t e2e "$@"
}

# Text typed literally.
e2e_type() {
  e2e_tmux send-keys -t e2e -l "$1"
}

e2e_screen() {
  e2e_tmux capture-pane -p -t e2e
}

e2e_screen_has() {
  grep -qF -- "$1" <<<"$(e2e_screen)"  # the whole capture read: no SIGPIPE for tmux
}

# Waits until TEXT shows anywhere on the screen (up to SECONDS, 5 by default).
e2e_wait_for() {
  e2e_wait_until "\"$1\" on the screen" "${2:-5}" e2e_screen_has "$1"
}

# The 25 rows of the grid as the game sees them, one line each, undoing the host's layout: the
# grid centred, two terminal columns a cell from 80 columns up, rows 1-24 in a terminal of 24
# rows (row 25 is then empty).
e2e_grid() {
  local k=1 top=0 left
  [ "$E2E_COLS" -ge $((2 * E2E_GRID_WIDTH)) ] && k=2
  [ "$E2E_ROWS" -ge 25 ] && top=$(((E2E_ROWS - 25) / 2))
  left=$(((E2E_COLS - E2E_GRID_WIDTH * k) / 2))
  local screen lines row col line text
  screen="$(e2e_screen)"
  mapfile -t lines <<<"$screen"
  local padding
  padding="$(printf '%*s' "$E2E_COLS" '')"
  for ((row = 0; row < 25; row++)); do
    line="${lines[$((top + row))]:-}$padding"
    text=""
    for ((col = 0; col < E2E_GRID_WIDTH; col++)); do
      text+="${line:$((left + col * k)):1}"
    done
    printf '%s\n' "$text"
  done
}

# The text of grid row ROW (1-25).
e2e_grid_row() {
  e2e_grid | sed -n "$1p"
}

# Checks that TEXT stands on grid row ROW from column COL.
e2e_expect_grid() {
  local row="$1" col="$2" text="$3" got
  got="$(e2e_grid_row "$row")"
  got="${got:$((col - 1)):${#text}}"
  [ "$got" = "$text" ] || e2e_fail "row $row column $col: expected \"$text\", found \"$got\""
}

e2e_grid_has() {
  local got
  got="$(e2e_grid_row "$1")"
  [ "${got:$(($2 - 1)):${#3}}" = "$3" ]
}

# Waits until TEXT stands on grid row ROW from column COL (up to SECONDS, 5 by default).
e2e_wait_for_grid() {
  e2e_wait_until "\"$3\" at row $1 column $2" "${4:-5}" e2e_grid_has "$1" "$2" "$3"
}

e2e_ended() {
  test -s "$E2E_DIR/status"
}

# Waits for the program to end, then checks its exit status and that the terminal is as it was:
# the same stty settings, the main screen, the cursor shown.
e2e_expect_end() {
  local status="$1"
  e2e_wait_until "the program to end" "${2:-5}" e2e_ended
  local got
  got="$(cat "$E2E_DIR/status")"
  [ "$got" = "$status" ] || e2e_fail "exit status $got, expected $status"
  diff -u <(e2e_settings "$E2E_DIR/stty.before") <(e2e_settings "$E2E_DIR/stty.after") >&2 ||
    e2e_fail "stty settings changed"
  [ "$(e2e_tmux display-message -p -t e2e '#{alternate_on}')" = 0 ] ||
    e2e_fail "still on the alternate screen"
  [ "$(e2e_tmux display-message -p -t e2e '#{cursor_flag}')" = 1 ] || e2e_fail "cursor hidden"
  [ ! -s "$E2E_DIR/leftover" ] || e2e_fail "unread input left to the shell: $(cat "$E2E_DIR/leftover")"
}

# Waits for the program to end by the signal SIGNAL (TERM, HUP, ...) after giving the terminal
# back as it was: the shell sees status 128 + the signal's number.
e2e_expect_killed_by() {
  e2e_expect_end "$((128 + $(kill -l "$1")))" "${2:-5}"
}

# Checks, while the program is stopped, that the shell got the terminal back as it was.
e2e_expect_terminal_given_back() {
  e2e_wait_until "the program to stop" 5 e2e_stopped
  diff -u <(e2e_settings "$E2E_DIR/stty.before") <(e2e_settings "$E2E_DIR/stty.stopped") >&2 ||
    e2e_fail "stty settings not restored while stopped"
  [ "$(e2e_tmux display-message -p -t e2e '#{alternate_on}')" = 0 ] ||
    e2e_fail "alternate screen kept while stopped"
}

# CPU time (user + system, in clock ticks) the program has used so far.
e2e_cpu_ticks() {
  awk '{ print $14 + $15 }' "/proc/$(e2e_pid)/stat"
}

# Checks that the program uses at most PERCENT of one core over SECONDS while it does WHAT.
e2e_expect_cpu_at_most() {
  local percent="$1" seconds="$2" what="$3" before after hz
  hz="$(getconf CLK_TCK)"
  before="$(e2e_cpu_ticks)"
  sleep "$seconds"
  after="$(e2e_cpu_ticks)"
  [ $((100 * (after - before))) -le $((hz * seconds * percent)) ] ||
    e2e_fail "used $((after - before)) ticks of CPU in ${seconds}s $what (at most $percent % of a core)"
}

# Checks that the program uses (almost) no CPU over SECONDS while it waits: 2 % of one core at
# most, where a spinning wait would use all of it.
e2e_expect_idle() {
  e2e_expect_cpu_at_most 2 "${1:-2}" "while waiting"
}

# Bytes the program has read so far (from its terminal, mostly).
e2e_bytes_read() {
  awk '/^rchar:/ { print $2 }' "/proc/$(e2e_pid)/io"
}

# Bytes typed to the pane that no program has read yet.
e2e_unread_input() {
  perl -MFcntl -e 'sysopen(my $tty, $ARGV[0], O_RDONLY | O_NOCTTY | O_NONBLOCK) or die "$ARGV[0]: $!";
    my $count = pack("i", 0); ioctl($tty, 0x541B, $count) or die "FIONREAD: $!";
    print unpack("i", $count), "\n"' "$(e2e_tmux display-message -p -t e2e '#{pane_tty}')"
}

e2e_has_read_since() {
  [ $(($(e2e_bytes_read) - $1)) -ge "$2" ] && [ "$(e2e_unread_input)" = 0 ]
}

# Types TEXT and waits until the program has read it: a sign that the program has had the keys,
# for a test that then checks what it did (or did not do) with them.
e2e_type_and_wait_read() {
  local before
  before="$(e2e_bytes_read)"
  e2e_type "$1"
  e2e_wait_until "the program to read \"$1\"" 5 e2e_has_read_since "$before" "${#1}"
}

e2e_alive() {
  kill -0 "$(e2e_pid)" 2>/dev/null
}

# Types TEXT until the program ends, for a program that throws away the keys typed during a pause
# before it waits for one: a key that came too early is lost, and the next one, typed only after
# two seconds more in which the program did not end, answers. No key is typed once it has ended.
e2e_type_until_end() {
  local text="$1" tries=5 deadline
  while ((tries-- > 0)); do
    e2e_type "$text"
    deadline=$((SECONDS + 2))
    while e2e_alive; do
      [ "$SECONDS" -lt "$deadline" ] || break
      sleep 0.05
    done
    e2e_alive || return 0
  done
  e2e_fail "the program did not end on \"$text\""
}

# Waits for the process PID to be gone (or a zombie whose ended parent left it to be reaped)
# within SECONDS (a fraction allowed).
e2e_expect_gone_within() {
  local pid="$1" seconds="$2" state
  local deadline
  deadline="$(awk -v now="$EPOCHREALTIME" -v s="$seconds" 'BEGIN { printf "%.3f", now + s }')"
  while state="$(awk '{ print $3 }' "/proc/$pid/stat" 2>/dev/null)" && [ "$state" != Z ]; do
    if awk -v now="$EPOCHREALTIME" -v end="$deadline" 'BEGIN { exit !(now > end) }'; then
      local ticks
      ticks="$(awk '{ print $14 + $15 }' "/proc/$pid/stat" 2>/dev/null || echo "?")"
      echo "FAILED: still running (state $state, $ticks CPU ticks) after ${seconds}s" >&2
      exit 1
    fi
    sleep 0.02
  done
}
