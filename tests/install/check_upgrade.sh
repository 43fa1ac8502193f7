#!/usr/bin/env bash
# Two builds of different commits: EARLIER_DEB (the package scripts/package built of this commit)
# and the package of a commit made on top of it in a scratch clone. The later one installs over
# the earlier with apt-get install, and the earlier is then refused as a downgrade: each build
# sorts after the older ones. As root, with no korvellandrix installed; it is removed at the end.
# Usage: check_upgrade.sh EARLIER_DEB
set -euo pipefail
earlier="$(realpath "$1")"
source_dir="$(git -C "$(dirname "$0")" rev-parse --show-toplevel)"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/korv-upgrade.XXXXXX")"
installed=false
apt_get() {
  DEBIAN_FRONTEND=noninteractive apt-get -y -qq -o DPkg::Lock::Timeout=300 "$@" >/dev/null
}
cleanup() {
  if $installed; then apt_get remove korvellandrix || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
if dpkg-query -W -f='${Status}' korvellandrix 2>/dev/null | grep -q 'install ok installed'; then
  echo "korvellandrix is already installed here; not touching it" >&2
  exit 1
fi

echo "== a later commit, built in a scratch clone"
git clone -q --no-checkout "$source_dir" "$scratch/src"
git -C "$scratch/src" checkout -q --detach "$(git -C "$source_dir" rev-parse HEAD)"
git -C "$scratch/src" -c user.name=korvellandrix -c user.email=ci@korvellandrix.invalid \
  commit -q --allow-empty -m "A later commit, to build a later package"
(cd "$scratch/src" &&
  cmake --preset release -DKORV_BENCH=OFF >/dev/null &&
  cmake --build --preset release >/dev/null &&
  cpack --preset deb >/dev/null)
later="$(ls "$scratch"/src/build/release/korvellandrix_*.deb)"

version_of() { dpkg-deb --field "$1" Version; }
installed_version() { dpkg-query -W -f='${Version}' korvellandrix; }
echo "earlier: $(version_of "$earlier"); later: $(version_of "$later")"
dpkg --compare-versions "$(version_of "$later")" gt "$(version_of "$earlier")" ||
  { echo "FAILED: the later build does not sort after the earlier" >&2; exit 1; }

installed=true
apt_get install "$earlier"
[ "$(installed_version)" = "$(version_of "$earlier")" ] || { echo "FAILED: the earlier build is not installed" >&2; exit 1; }
apt_get install "$later"
[ "$(installed_version)" = "$(version_of "$later")" ] ||
  { echo "FAILED: apt-get install of the later build left $(installed_version)" >&2; exit 1; }
[ "$(/usr/games/korvellandrix --version)" = "korvellandrix $(version_of "$later")" ] ||
  { echo "FAILED: the installed program is not the later build's" >&2; exit 1; }
if apt_get install "$earlier" 2>/dev/null; then
  echo "FAILED: apt-get installed the earlier build over the later without a word" >&2
  exit 1
fi
echo "the later build installs over the earlier"
