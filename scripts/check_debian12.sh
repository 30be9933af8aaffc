#!/usr/bin/env bash
# check_debian12.sh [DEB]: the package on a fresh Debian 12, as a player
# gets it. Makes a chroot with debootstrap (this downloads Debian 12's base
# system from the mirror, so it is not part of the test command), then in
# it: what each set of scripts/setup.sh would cost there; the package
# installed with apt (the .deb given, else the one scripts/package.sh
# builds); the game started under Xvfb until its window shows; the package
# removed, and nothing of it left. Prints the figures as it goes.
# With --from-source it builds there instead, as a player and a packager
# would: setup.sh play and the optimised build of scripts/play.sh, then
# setup.sh package and scripts/package.sh (lintian included), each set as
# installed, not as apt would guess it.
# Needs root. MORVELAN_MIRROR picks another mirror; MORVELAN_CHROOT names
# the folder to use (new or empty; removed at the end unless KEEP_CHROOT=1).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
mirror=${MORVELAN_MIRROR:-http://deb.debian.org/debian}
[[ $(id -u) == 0 ]] || { echo "debian12: needs root (debootstrap, chroot)" >&2; exit 1; }
command -v debootstrap >/dev/null || apt-get install -y -qq --no-install-recommends debootstrap

from_source=0
if [[ ${1:-} == --from-source ]]; then
  from_source=1
  shift
fi
deb=${1:-}
if ((from_source)); then
  :
elif [[ -z $deb ]]; then
  bash "$here/scripts/package.sh" >/dev/null
  deb=$(ls "$here"/build-package/morvelan_*_"$(dpkg --print-architecture)".deb)
fi
((from_source)) || deb=$(realpath "$deb")

root=${MORVELAN_CHROOT:-$(mktemp -d /tmp/morvelan-debian12.XXXXXX)}
# It is removed at the end: never a folder that holds something already.
if [[ -e $root && -n $(ls -A "$root") ]]; then
  echo "debian12: $root is not empty" >&2
  exit 1
fi
mkdir -p "$root"
chmod 755 "$root"  # apt's own user reads its lists there
log=$root.log
xvfb=""
cleanup() {
  [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null
  mountpoint -q "$root/proc" && umount "$root/proc"
  # --one-file-system: never into a mount that failed to go.
  [[ ${KEEP_CHROOT:-} == 1 ]] || rm -rf --one-file-system "$root"
  rm -f "$log"
}
trap cleanup EXIT
in_root() { chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  HOME=/root LC_ALL=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"; }
# "N newly installed" and the disk it takes, from apt's own summary.
summary() { grep -E 'newly installed|Need to get|additional disk space|disk space will be freed' | tr '\n' ' '; }
# A step whose words only matter when it fails.
quietly() { "$@" >"$log" 2>&1 || { tail -n 20 "$log" >&2; return 1; }; }

start=$SECONDS
quietly debootstrap bookworm "$root" "$mirror"
echo "debian12: debootstrap bookworm in $((SECONDS - start)) s: $(in_root dpkg-query -W | wc -l) packages," \
  "$(du -sm --exclude=./proc "$root" | cut -f1) MB"
security=${mirror%/debian}/debian-security
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb $security bookworm-security main
EOF
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
# Up to date, as an installed system is: the counts below are new packages only.
quietly in_root apt-get update
quietly in_root apt-get dist-upgrade -y

# What the set-up would ask for here (nothing is installed for this).
for set in play package test; do
  mapfile -t packages < <(bash "$here/scripts/setup.sh" --list "$set")
  echo "debian12: setup.sh $set: $(in_root apt-get install --no-install-recommends --assume-no \
    "${packages[@]}" 2>&1 | summary)"
done

if ((from_source)); then
  tree=/root/morvelan
  bash "$here/scripts/copy_tree.sh" "$root$tree"
  jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}
  in_tree() { in_root env CMAKE_BUILD_PARALLEL_LEVEL="$jobs" sh -c "cd $tree && $1"; }
  count() { in_root dpkg-query -W | wc -l; }
  disk() { in_root df -m --output=used / | tail -n 1 | tr -d ' '; }
  for set in play package; do
    packages=$(count) used=$(disk) start=$SECONDS
    quietly in_tree "bash scripts/setup.sh $set"
    echo "debian12: setup.sh $set installed $(($(count) - packages)) packages," \
      "$(($(disk) - used)) MB, in $((SECONDS - start)) s"
    start=$SECONDS
    if [[ $set == play ]]; then
      quietly in_tree "bash scripts/build.sh build -DCMAKE_BUILD_TYPE=Release -DMORVELAN_TESTS=OFF"
      echo "debian12: the build of scripts/play.sh in $((SECONDS - start)) s:" \
        "$(in_root "$tree/build/morvelan" --version)"
    else
      quietly in_tree "bash scripts/package.sh"
      echo "debian12: scripts/package.sh in $((SECONDS - start)) s, lintian clean:" \
        "$(cd "$root$tree/build-package" && ls ./*.deb ./*.dsc | tr '\n' ' ')"
    fi
  done
  echo "debian12: built from source on Debian 12"
  exit 0
fi

cp "$deb" "$root/tmp/"
name=$(basename "$deb")
echo "debian12: apt-get install ./$name on the bare system would bring:" \
  "$(in_root apt-get install --assume-no "/tmp/$name" 2>&1 | summary)"
# The X server and the tools to see the window come first, so that what
# the package brings beside a display is counted alone.
quietly in_root apt-get install -y --no-install-recommends xvfb xauth x11-utils
echo "debian12: apt-get install ./$name beside Xvfb: $(in_root apt-get install -y "/tmp/$name" 2>&1 | summary)"
in_root test -x /usr/games/morvelan
in_root test -L /usr/bin/morvelan
echo "debian12: $(in_root morvelan --version), $(in_root du -sk /usr/share/morvelan | cut -f1) KB of data," \
  "docs: $(in_root ls /usr/share/doc/morvelan | tr '\n' ' ')"

# The game under Xvfb, with the chroot's own (absent) sound: its window
# must show and the game keep running until it is told to stop.
fd=$(mktemp)
chroot "$root" Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fd" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [[ -s $fd ]] && break; sleep 0.1; done
display=:$(head -n1 "$fd")
rm -f "$fd"
chroot "$root" env -i PATH=/usr/bin:/bin HOME=/tmp DISPLAY="$display" morvelan \
  >"$root/tmp/game.out" 2>"$root/tmp/game.err" &
game=$!
shown=""
started=$SECONDS
for _ in $(seq 200); do
  if in_root xwininfo -display "$display" -root -tree 2>/dev/null | grep -q '"Morvelan"'; then
    shown=yes
    break
  fi
  kill -0 $game 2>/dev/null || break
  sleep 0.1
done
status=0
if [[ -z $shown ]]; then
  echo "debian12: the game's window did not show; its stderr:" >&2
  cat "$root/tmp/game.err" >&2
  status=1
else
  sleep 2
  if kill -0 $game 2>/dev/null; then
    echo "debian12: the game's window showed within $((SECONDS - started)) s and the game ran on;" \
      "its stderr: $(wc -l <"$root/tmp/game.err") lines"
    sed 's/^/debian12:   | /' "$root/tmp/game.err"
  else
    echo "debian12: the game ended by itself; its stderr:" >&2
    cat "$root/tmp/game.err" >&2
    status=1
  fi
fi
kill -TERM $game 2>/dev/null || true
wait $game 2>/dev/null || true
kill "$xvfb" 2>/dev/null || true
wait "$xvfb" 2>/dev/null || true
xvfb=""

echo "debian12: apt-get remove morvelan: $(in_root apt-get remove -y morvelan 2>&1 | summary)"
echo "debian12: apt-get autoremove: $(in_root apt-get autoremove -y 2>&1 | summary)"
left=$(in_root sh -c 'ls -d /usr/games/morvelan /usr/bin/morvelan /usr/share/morvelan \
  /usr/share/doc/morvelan /usr/share/applications/io.github.morvelan.Morvelan.desktop 2>/dev/null' || true)
if [[ -n $left ]] || in_root dpkg-query -W -f='${Status}' morvelan 2>/dev/null | grep -q installed; then
  echo "debian12: left after the removal: $left" >&2
  status=1
else
  echo "debian12: removed, nothing of the package left"
fi
((status == 0)) && echo "debian12: install, start under Xvfb and removal passed"
exit $status
