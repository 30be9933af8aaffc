#!/usr/bin/env bash
# Installs the Debian packages the build, the game, the tests and the
# package script need.
# Quiet and quick when everything is already there; apt-get update runs
# only when something is missing.
set -euo pipefail

packages=(
  cmake g++ ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libmpg123-dev
  libfreetype-dev libfontconfig-dev fonts-dejavu-core
  lame libmp3lame-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev
  xvfb xauth x11-utils openbox xdotool imagemagick
  desktop-file-utils appstream man-db groff-base
  dpkg-dev file lintian
  clang libclang-rt-14-dev
)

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
