#!/usr/bin/env bash
# Checks what scripts/release made, in its folder DIST: exactly the package, the page, the source
# tarball and SHA256SUMS, every sum right, each file of the version the folder is named by; the
# page carrying its licences, the tarball its version and its licences.
# Usage: check_release.sh DIST
set -euo pipefail
dist="$1"
version="$(basename "$dist")"
failed=0
fail() {
  echo "FAILED: $*" >&2
  failed=1
}

deb="korvellandrix_${version}_$(dpkg --print-architecture).deb"
page="korvellandrix-$version.html"
tarball="korvellandrix-$version.tar.gz"
diff -u <(printf '%s\n' SHA256SUMS "$deb" "$page" "$tarball" | sort) <(ls "$dist" | sort) >&2 ||
  fail "the release's files differ from the expected ones (- expected, + made)"
diff -u <(printf '%s\n' "$deb" "$page" "$tarball" | sort) \
  <(sed 's/^[0-9a-f]\{64\}  //' "$dist/SHA256SUMS" | sort) >&2 ||
  fail "SHA256SUMS does not sum exactly the three files"
(cd "$dist" && sha256sum --check --strict --quiet SHA256SUMS) || fail "a sum does not check"

[ "$(dpkg-deb --field "$dist/$deb" Version)" = "$version" ] || fail "$deb is not version $version"
for notice in Licences "the korvellandrix authors" "Andreas Schiffler" "Dmitry Bolkhovityanov"; do
  grep -qF "$notice" "$dist/$page" || fail "$page does not carry \"$notice\""
done
top="korvellandrix-$version"
[ "$(tar -xzOf "$dist/$tarball" "$top/.tarball-version")" = "$version" ] ||
  fail "$tarball does not carry its version $version"
tar -tzf "$dist/$tarball" "$top/LICENSE" "$top/NOTICE" "$top/CMakeLists.txt" >/dev/null ||
  fail "$tarball lacks its licences or its build"

[ "$failed" = 0 ] && echo "release $version in $dist: as expected"
exit $failed
