# Sourced by the project's scripts, after `set -euo pipefail`: a command that fails ends the
# script with a line that names it, and a quiet step shows what it printed when it fails.
trap 'korv_status=$?; echo "$(basename "$0"): failed (status $korv_status) at line $LINENO: $BASH_COMMAND" >&2' ERR

# quietly COMMAND...: runs COMMAND with its standard output kept aside (a build's progress); if it
# fails, shows the end of that output (where ninja and the compilers say why) and ends the script.
quietly() {
  local log status=0
  log="$(mktemp "${TMPDIR:-/tmp}/korv-step.XXXXXX")"
  "$@" >"$log" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "$(basename "$0"): $* failed (status $status); the end of its output:" >&2
    tail -n 40 "$log" >&2
    rm -f "$log"
    exit "$status"
  fi
  rm -f "$log"
}
