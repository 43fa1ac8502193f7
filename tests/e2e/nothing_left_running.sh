#!/usr/bin/env bash
# After the end-to-end tests: no process of this build is left running, no game, probe, tmux
# server or GNU screen session. A process is this build's when its program lies in BUILD_DIR or
# its command line names a file there (the game's path, as tmux and screen carry it); games run
# from other builds on the same machine are none of its business. Any found are named, then
# ended by pid. Usage: nothing_left_running.sh BUILD_DIR
set -euo pipefail
build="$(realpath "$1")/"

# The state letter of process PID (Z for a zombie, or gone).
state_of() {
  local stat
  read -r stat 2>/dev/null <"/proc/$1/stat" || { echo Z; return; }
  stat="${stat##*) }"
  echo "${stat%% *}"
}

# This script and the test driver above it name the build directory themselves.
ours=()
pid=$$
while [ "$pid" -gt 1 ]; do
  ours+=("$pid")
  read -r stat <"/proc/$pid/stat"
  stat="${stat##*) }"
  stat="${stat#* }"
  pid="${stat%% *}"
done

is_ours() {
  local pid
  for pid in "${ours[@]}"; do
    [ "$pid" = "$1" ] && return 0
  done
  return 1
}

# The processes whose program lies in the build directory.
declare -A runs_from_build=()
for exe in $(find /proc/[0-9]*/exe -maxdepth 0 -lname "$build*" 2>/dev/null); do
  pid="${exe#/proc/}"
  runs_from_build["${pid%/exe}"]=1
done

# Whether process PID is this build's; its command line is left in $command.
of_this_build() {
  local words
  command=""
  mapfile -d "" words 2>/dev/null <"/proc/$1/cmdline" || return 1
  command="${words[*]}"
  [[ -n "${runs_from_build[$1]:-}" || "$command" == *"$build"* ]]
}

left=()
for dir in /proc/[0-9]*; do
  pid="${dir#/proc/}"
  of_this_build "$pid" || continue
  is_ours "$pid" && continue
  [ "$(state_of "$pid")" != Z ] || continue  # already ended; only its parent's reaping is missing
  left+=("$pid")
  echo "left running: pid $pid: ${command:0:300}" >&2
done
[ ${#left[@]} -eq 0 ] && exit 0

kill -TERM "${left[@]}" 2>/dev/null || true
deadline=$((SECONDS + 3))
for pid in "${left[@]}"; do
  while [ "$(state_of "$pid")" != Z ]; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      kill -KILL "$pid" 2>/dev/null || true
      break
    fi
    sleep 0.05
  done
done
echo "FAILED: ${#left[@]} process(es) of this build were left running after the tests" >&2
exit 1
