#!/usr/bin/env bash
# The program's answers to its options, from outside: what it writes on standard output and on
# standard error, and its exit status, for each row of a table. Started without a terminal and
# without a display, so that the rows that would play end at once.
# Usage: check_program_options.sh PROGRAM VERSION   (PROGRAM a path, or a name found on PATH)
set -euo pipefail
program="$1" version="$2"
dir="$(mktemp -d "${TMPDIR:-/tmp}/korv-options.XXXXXX")"
trap 'rm -rf "$dir"' EXIT
failed=0

# arguments; first line of standard output, a grep -E pattern ("-": nothing written);
# lines on standard error; exit status
rows=(
  '--help;^Usage: korvellandrix \[--terminal \| --window\]$;0;0'
  "--version;^korvellandrix $(sed 's/[.+]/\\&/g' <<<"$version")\$;0;0"
  '--bogus;-;1;2'
  '--terminal --window;-;1;2'
  ';-;1;1'
  '--terminal;-;1;1'
  '--window;-;1;1'
)
for row in "${rows[@]}"; do
  IFS=';' read -r arguments out_pattern err_lines want_status <<<"$row"
  what="korvellandrix $arguments"
  got_status=0
  # shellcheck disable=SC2086 # the arguments split at blanks
  env -u DISPLAY -u WAYLAND_DISPLAY "$program" $arguments </dev/null >"$dir/out" 2>"$dir/err" ||
    got_status=$?
  problems=()
  [ "$got_status" = "$want_status" ] || problems+=("exit status $got_status, expected $want_status")
  if [ "$out_pattern" = - ]; then
    [ ! -s "$dir/out" ] || problems+=("wrote to standard output")
  else
    head -n 1 "$dir/out" | grep -qE -- "$out_pattern" || problems+=("standard output not $out_pattern")
  fi
  got_lines="$(wc -l <"$dir/err")"
  [ "$got_lines" = "$err_lines" ] || problems+=("$got_lines lines on standard error, expected $err_lines")
  if [ ${#problems[@]} -gt 0 ]; then
    failed=1
    echo "FAILED: $what: $(IFS=';'; echo "${problems[*]}")" >&2
    echo "--- standard output:" >&2; cat "$dir/out" >&2
    echo "--- standard error:" >&2; cat "$dir/err" >&2
  fi
done
exit $failed
