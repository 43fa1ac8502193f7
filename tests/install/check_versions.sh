#!/usr/bin/env bash
# The versions of builds along a history, as cmake/Version.cmake gives them, in a scratch
# repository: commits before any tag (VERSION counts as released), a release (VERSION raised and
# tagged at once), commits after it, VERSION raised for the next one, its tag later.
# Each build must be the version its row expects, and sort (as dpkg compares) after the one
# before, so that every newer build installs over an older one.
# Usage: check_versions.sh SOURCE_DIR
set -euo pipefail
source_dir="$(realpath "$1")"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/korv-versions.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
repo="$scratch/repo"
mkdir -p "$repo/cmake"
cp "$source_dir/cmake/Version.cmake" "$repo/cmake/"
git_in() { git -C "$repo" -c user.name=korvellandrix -c user.email=tests@korvellandrix.invalid "$@"; }
project() {
  printf 'cmake_minimum_required(VERSION 3.25)\nproject(korvellandrix VERSION %s LANGUAGES NONE)\n%s\n' \
    "$1" 'include(cmake/Version.cmake)' >"$repo/CMakeLists.txt"
}
commit() { git_in add -A && git_in commit -q --allow-empty -m "$1"; }
version_built() {
  rm -rf "$scratch/build"
  cmake -S "$repo" -B "$scratch/build" 2>&1 | sed -n 's/^-- korvellandrix version //p'
}

git_in init -q
project 0.1
failed=0
previous=""
# step; the version expected, HASH standing for the commit's short hash
steps=(
  'commit first;0.1+git1.gHASH'
  'commit second;0.1+git2.gHASH'
  'release 0.2;0.2'
  'commit after the release;0.2+git1.gHASH'
  'raise 0.3;0.3~git2.gHASH'
  'commit before the tag;0.3~git3.gHASH'
  'tag v0.3;0.3'
  'commit after the next release;0.3+git1.gHASH'
)
for step in "${steps[@]}"; do
  IFS=';' read -r action expected <<<"$step"
  case "$action" in
    commit*) commit "$action" ;;
    tag*) git_in tag "${action#tag }" ;;
    raise*) project "${action#raise }"; commit "$action" ;;
    release*) project "${action#release }"; commit "$action"; git_in tag "v${action#release }" ;;
  esac
  expected="${expected/HASH/$(git_in rev-parse --short=7 HEAD)}"
  got="$(version_built)"
  if [ "$got" != "$expected" ]; then
    echo "FAILED: after \"$action\": version $got, expected $expected" >&2
    failed=1
  elif [ -n "$previous" ] && ! dpkg --compare-versions "$got" gt "$previous"; then
    echo "FAILED: after \"$action\": $got does not sort after $previous" >&2
    failed=1
  fi
  previous="$got"
done

# A tarball: no history, its version in .tarball-version.
rm -rf "$repo/.git"
echo "0.3+git7.gabcdef0" >"$repo/.tarball-version"
got="$(version_built)"
[ "$got" = 0.3+git7.gabcdef0 ] || { echo "FAILED: from a tarball: version $got" >&2; failed=1; }

[ "$failed" = 0 ] && echo "every build's version sorts after the one before"
exit $failed
