#!/usr/bin/env bash
# setup.sh [play|package|test]: installs the Debian packages one use of the
# tree needs, each set on top of the one before:
#   play     building and playing the game (scripts/play.sh, scripts/build.sh)
#   package  + making and checking the Debian package (scripts/package.sh)
#   test     + the tests, the benchmarks, the fuzz targets and the format
#            check (scripts/test.sh, .ci/run); the default
# setup.sh --list SET prints the set, one package a line, and installs nothing.
# Quiet and quick when everything is already there; apt-get update runs
# only when something is missing.
set -euo pipefail

play=(
  cmake g++ ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libmpg123-dev
  libfreetype-dev libfontconfig-dev fonts-dejavu-core
  libmp3lame-dev zlib1g-dev
)
package=(build-essential dpkg-dev debhelper lintian)  # dpkg-buildpackage wants build-essential
test=(
  libgtest-dev libgmock-dev libbenchmark-dev
  lame
  xvfb xauth x11-utils x11-xkb-utils openbox xdotool imagemagick
  libx11-dev libxdamage-dev libxtst-dev libxfixes-dev
  desktop-file-utils appstream man-db groff-base file
  clang libclang-rt-14-dev clang-format-14
)

list=0
if [[ ${1:-} == --list ]]; then
  list=1
  shift
fi
case ${1:-test} in
  play) packages=("${play[@]}") ;;
  package) packages=("${play[@]}" "${package[@]}") ;;
  test) packages=("${play[@]}" "${package[@]}" "${test[@]}") ;;
  *) echo "setup: unknown set '$1' (play, package or test)" >&2; exit 2 ;;
esac
if ((list)); then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=""
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "setup: need root to install: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
