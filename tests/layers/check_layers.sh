#!/usr/bin/env bash
# The layers of the game may reach only down: each folder's project includes must come from the
# layers below it, and only the host layers include system or SDL headers. Static libraries would
# let a reach upwards link anyway, so it is checked here. Usage: check_layers.sh SOURCE_DIR
set -euo pipefail
cd "$1"

status=0
# FOLDER ALLOWED [EXCEPTION]: the folders (a regular expression) that FOLDER's includes may name,
# and one header beyond them that it may name too.
check() {
  local folder="$1" allowed="$2" exception="${3:-}" file line header
  while IFS= read -r file; do
    while IFS= read -r line; do
      header="${line#*\"}"
      header="${header%%\"*}"
      [[ "$header" =~ ^($allowed)/ || "$header" == "$exception" ]] && continue
      echo "$file: includes $header, which $folder/ may not reach" >&2
      status=1
    done < <(grep -h '^#include "' "$file" || true)
  done < <(find "$folder" -name '*.h' -o -name '*.cpp')
}

# The floor's one reach up, and the only exception to the layers: a bowler's record in GameState
# holds the bowler's BonusState, a type of scoring's own, so game/state names that one header of
# scoring and nothing else above it.
readonly BONUS_STATE_EXCEPTION='scoring/BonusState.h'

check console 'console'
check game/state 'console|game/state' "$BONUS_STATE_EXCEPTION"
check lane 'console|game/state|lane'
check scoring 'console|game/state|lane|scoring'
check game 'console|game|lane|scoring'
# The host folders, by what they are: the hosts (the ways to play) include no other host; what
# every host stands on (the PC's rules, POSIX, the clock, the program's run) includes no other
# folder of host/; every other folder is a part the hosts share, which includes no host. A new
# folder under host/ is a shared part until it is named here. Of the game's layers a host folder
# reaches the console; host/run, which runs the game, reaches game/ too.
readonly HOSTS='terminal|window|web'
readonly BASES='pc|posix|clock|run'
host_folders=()
for dir in host/*/; do
  host_folders+=("$(basename "$dir")")
done
shared=()
for name in "${host_folders[@]}"; do
  [[ "$name" =~ ^($HOSTS)$ ]] || shared+=("$name")
done
shared_names="$(IFS='|' && echo "${shared[*]}")"
for name in "${host_folders[@]}"; do
  below='console'
  [ "$name" = run ] && below='console|game'
  if [[ "$name" =~ ^($BASES)$ ]]; then
    check "host/$name" "$below|host/$name"
  else
    check "host/$name" "$below|host/($name|$shared_names)"
  fi
done

# System, SDL and Emscripten headers only in the host layers (and the tests and benchmarks that
# drive them).
if grep -rn -E '#include <(SDL|termios|poll|signal|unistd|pty|fcntl|sys/|pthread|alsa|emscripten)' \
    console game lane scoring; then
  echo "a system header outside host/" >&2
  status=1
fi
exit $status
