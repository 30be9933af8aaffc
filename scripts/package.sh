#!/usr/bin/env bash
# package.sh [folder]: builds the Debian source and binary packages with
# dpkg-buildpackage from a clean copy of this tree (scripts/copy_tree.sh),
# in build-package/ unless a folder is named, and checks them with lintian
# --pedantic: an error or a warning that debian/ does not override fails
# the script. Install the game with
#   sudo apt-get install ./build-package/morvelan_*.deb
# MORVELAN_NO_SETUP=1 skips scripts/setup.sh (the checks that build twice).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$here/build-package}")
[[ ${MORVELAN_NO_SETUP:-} == 1 ]] || bash "$here/scripts/setup.sh" package

version=$(dpkg-parsechangelog -l "$here/debian/changelog" -S Version)
project=$(sed -n 's/^project(Morvelan VERSION \([^ )]*\).*/\1/p' "$here/CMakeLists.txt")
[[ $version == "$project" ]] ||
  { echo "package: debian/changelog is at $version, CMakeLists.txt at $project" >&2; exit 1; }
src=$out/morvelan-$version
rm -rf "$src" "$out"/morvelan_*
bash "$here/scripts/copy_tree.sh" "$src"

# CMAKE_BUILD_PARALLEL_LEVEL limits the build's jobs, as for every script here.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}
(cd "$src" && DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS:-}" \
  dpkg-buildpackage -us -uc >"$out/build.log" 2>&1) ||
  { tail -n 40 "$out/build.log" >&2; echo "package: the build failed, see $out/build.log" >&2; exit 1; }

changes=$(ls "$out"/morvelan_"${version}"_*.changes)
# The source and every binary package of the build.
lintian --pedantic --info --fail-on error,warning --tag-display-limit 0 "$changes"
ls "$out"/*.deb "$out"/*.dsc | sed 's/^/package: /'
