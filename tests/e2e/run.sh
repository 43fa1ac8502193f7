#!/usr/bin/env bash
# Runs one end-to-end case: run.sh CASES_FILE CASE_NAME. The cases file defines case_NAME
# functions on top of the harness. Skipped (77) where tmux is missing.
set -euo pipefail
command -v tmux >/dev/null || { echo "tmux is not installed" >&2; exit 77; }
here="$(dirname "$0")"
source "$here/harness.sh"
source "$1"
"case_$2"
