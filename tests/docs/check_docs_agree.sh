#!/usr/bin/env bash
# The manual page keeps up with the program and the README: every option of --help in its
# SYNOPSIS and OPTIONS (and no option there that --help does not list), every exit status of the
# README's table in its EXIT STATUS, every environment variable the program reads in its
# ENVIRONMENT. The variables read are those the host code asks for with getenv, and the locale's,
# read through newlocale.
# Usage: check_docs_agree.sh PROGRAM MANUAL_SOURCE README SOURCE_DIR
set -euo pipefail
program="$1" manual="$2" readme="$3" source_dir="$4"
failed=0
fail() {
  echo "FAILED: $*" >&2
  failed=1
}

# A section of the manual page's source as plain words: "\-" is "-", font escapes go.
section() {
  sed -n "/^\\.SH \"\\{0,1\\}$1\"\\{0,1\\}\$/,/^\\.SH /p" "$manual" | sed -e '1d' -e '/^\.SH /d' |
    sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' -e 's/\\(..//g'
}
# Whether WORD stands in TEXT as a whole word (not as part of a longer one).
has_word() { grep -qE -- "(^|[^-A-Za-z0-9_])$2([^-A-Za-z0-9_]|\$)" <<<"$1"; }

synopsis="$(section SYNOPSIS)"
options="$(section OPTIONS)"
[ -n "$synopsis" ] && [ -n "$options" ] || fail "$manual has no SYNOPSIS or no OPTIONS"
help_options="$("$program" --help | sed -n 's/^ \{1,\}\(--[a-z-]*\).*/\1/p')"
[ -n "$help_options" ] || fail "$program --help lists no options"
for option in $help_options; do
  has_word "$synopsis" "$option" || fail "--help lists $option, the manual page's SYNOPSIS does not"
  has_word "$options" "$option" || fail "--help lists $option, the manual page's OPTIONS do not"
done
for option in $(sed -n 's/^\.B \(--[a-z-]*\)$/\1/p' <<<"$options"); do
  has_word "$help_options" "$option" || fail "the manual page's OPTIONS list $option, --help does not"
done

# The README's table: its rows after the heading "## Exit status", the second column's numbers.
statuses="$(sed -n '/^## Exit status$/,/^## /p' "$readme" | grep '^| ' | tail -n +3 |
  awk -F' [|] ' '{ print $2 }' | grep -oE '\b[0-9]+\b' | sort -un)"
[ -n "$statuses" ] || fail "$readme has no exit status table"
exit_section="$(section "EXIT STATUS")"
for status in $statuses; do
  has_word "$exit_section" "$status" ||
    fail "the README's exit statuses have $status, the manual page's EXIT STATUS does not"
done

variables="$(grep -rhoE 'getenv\("[A-Z_]+"\)|[a-zA-Z]*[eE]nvironment\("[A-Z_]+"\)' "$source_dir/host" |
  sed 's/.*("\(.*\)")/\1/' | sort -u)"
if grep -rq 'newlocale(LC_CTYPE_MASK, ""' "$source_dir/host"; then
  variables+=$'\nLC_ALL\nLC_CTYPE\nLANG'
fi
[ -n "$variables" ] || fail "found no environment variable read in $source_dir/host"
environment="$(section ENVIRONMENT)"
for variable in $variables; do
  has_word "$environment" "$variable" ||
    fail "the program reads $variable, the manual page's ENVIRONMENT does not name it"
done

[ "$failed" = 0 ] && echo "the manual page agrees with --help, the README and the program"
exit $failed
