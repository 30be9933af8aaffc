#!/usr/bin/env bash
# Builds the Debian package of the game (optimised, stripped) into
# build-package/ and checks it with lintian. Install it with
#   sudo apt-get install ./build-package/morvelan_*.deb
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir="$here/build-package"
# Debian's own compiler and linker flags (hardening included).
bash "$here/scripts/build.sh" "$dir" -DCMAKE_BUILD_TYPE=Release -DMORVELAN_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
rm -f "$dir"/morvelan_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
deb=$(ls "$dir"/morvelan_*.deb)
# Errors fail the script; warnings are shown.
lintian --fail-on error --tag-display-limit 0 "$deb"
echo "package: $deb"
