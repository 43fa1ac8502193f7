#!/usr/bin/env bash
# Checks an installed tree of the game, under PREFIX (a DESTDIR's prefix, or a package's files
# unpacked): exactly the files an install brings, a program that runs, a manual page that
# formats without warnings, a valid desktop entry whose program is there, valid AppStream
# metainfo that launches it, and the icons in their sizes. The program is in PROGRAM_DIR: bin for
# cmake --install, games for the Debian package.
# Usage: check_install_tree.sh PREFIX [PROGRAM_DIR]
set -euo pipefail
prefix="$1"
program_dir="${2:-bin}"
failed=0
fail() {
  echo "FAILED: $*" >&2
  failed=1
}

program=$program_dir/korvellandrix
manual=share/man/man6/korvellandrix.6.gz
desktop=share/applications/korvellandrix.desktop
metainfo=share/metainfo/invalid.korvellandrix.korvellandrix.metainfo.xml
icons=share/icons/hicolor
docs=share/doc/korvellandrix
expected=(
  "$program"
  "$manual"
  "$desktop"
  "$metainfo"
  "$icons/scalable/apps/korvellandrix.svg"
  "$icons/48x48/apps/korvellandrix.png"
  "$icons/256x256/apps/korvellandrix.png"
  "$docs/README.md"
  "$docs/copyright"
  "$docs/changelog.gz"
)

# Exactly these files: a missing one, or a stray one (a test program, a library), fails.
diff -u <(printf '%s\n' "${expected[@]}" | sort) \
  <(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort) >&2 ||
  fail "the installed files differ from the expected ones (- expected, + installed)"

[ -x "$prefix/$program" ] || fail "$program is not executable"
"$prefix/$program" --version | grep -qE '^korvellandrix [0-9]+(\.[0-9]+)*([+~]git[0-9]+\.g[0-9a-f]+)?$' ||
  fail "$program --version does not print a version"

# The manual page: no groff warning at all, and man reads it with its sections.
warnings="$(zcat "$prefix/$manual" | groff -ww -z -man 2>&1)" || fail "groff failed on $manual"
[ -z "$warnings" ] || fail "groff warns about $manual: $warnings"
man_warnings="$(mktemp)"
page="$(MANWIDTH=80 man --warnings -l "$prefix/$manual" 2>"$man_warnings")" ||
  fail "man -l failed on $manual"
[ ! -s "$man_warnings" ] || fail "man warns about $manual: $(cat "$man_warnings")"
rm -f "$man_warnings"
for section in NAME SYNOPSIS OPTIONS "HOW TO PLAY" KEYS ENVIRONMENT "EXIT STATUS" FILES; do
  grep -q "^$section\$" <<<"$page" || fail "$manual has no section $section"
done

desktop-file-validate "$prefix/$desktop" || fail "$desktop is not a valid desktop entry"
exec_program="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$prefix/$desktop")"
[ -x "$prefix/$program_dir/$exec_program" ] ||
  fail "$desktop starts $exec_program, which is not installed"

# The metainfo: valid without fetching anything (its screenshot and home page are on the web),
# named by its id, and launching the desktop entry above. One note stays: the id's domain is the
# placeholder .invalid (cid-maybe-not-rdns).
appstreamcli validate-tree --no-net --pedantic "$prefix" >&2 ||
  fail "$metainfo is not valid AppStream metainfo"
grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$prefix/$metainfo" ||
  fail "$metainfo does not launch $(basename "$desktop")"

# Debian's changelog of this build, in the version the program says.
version="$("$prefix/$program" --version | sed 's/^korvellandrix //')"
# (The first line taken by sed, which reads on to the end: head would leave zcat to SIGPIPE.)
[[ "$(zcat "$prefix/$docs/changelog.gz" | sed -n 1p)" == "korvellandrix ($version) "* ]] ||
  fail "$docs/changelog.gz does not begin with the entry of version $version"

# A PNG's width and height are the two big-endian words at bytes 16 to 23.
for size in 48 256; do
  png="$prefix/$icons/${size}x${size}/apps/korvellandrix.png"
  [ -f "$png" ] || continue
  got="$(od -An -tu1 -j16 -N8 "$png" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }')"
  [ "$got" = "${size}x${size}" ] || fail "$png is $got, not ${size}x${size}"
done
grep -q '<svg' "$prefix/$icons/scalable/apps/korvellandrix.svg" || fail "the SVG icon is no SVG"

[ "$failed" = 0 ] && echo "install tree under $prefix: as expected"
exit $failed
