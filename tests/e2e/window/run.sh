#!/usr/bin/env bash
# Runs one end-to-end case of the window: run.sh CASES_FILE CASE_NAME. Skipped (77) where Xvfb or
# xdotool is missing.
set -euo pipefail
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 77; }
done
here="$(dirname "$0")"
source "$here/xharness.sh"
source "$1"
"case_$2"
