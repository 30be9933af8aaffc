#!/usr/bin/env bash
# What the game says when its skin cannot be had, as the player sees it: a
# layout.ini that is a loop of symbolic links says so, given with --skin
# and beside the game (a box, exit 1); and the box of a
# game in a deep folder, whose lines name long paths, is wrapped to fit on
# the screen.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
need_tools Xvfb openbox xdotool xprop xwininfo
source "$here/game_copy.sh"
work=$(mktemp -d)
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
status=0

start_x 1024x768
trap 'rm -rf "$work"; stop_x' EXIT

# show_box NAME [ARG...]: starts the game copied to $work/NAME and waits
# for its box. Sets BOX (the window id) and BOX_PID; says so when no box came.
show_box() {
  "$work/$1/morvelan" "${@:2}" >/dev/null 2>"$work/$1.err" &
  BOX_PID=$!
  BOX=""
  for _ in $(seq 200); do
    # Windows come and go while the tree is read: a failed read is tried again.
    BOX=$(xwininfo -root -tree 2>/dev/null | awk '/"Error": / && !f {print $1; f = 1}') || true
    [[ -n "$BOX" ]] && return 0
    kill -0 $BOX_PID 2>/dev/null || break
    sleep 0.1
  done
  echo "e2e: $1: no message box"; cat "$work/$1.err"; kill $BOX_PID 2>/dev/null || true
  return 1
}
close_box() {  # close_box NAME
  focus_window "$BOX"
  press Return
  expect_exit $BOX_PID 1 "$1: closing the box" "$work/$1.err" ||
    { status=1; kill $BOX_PID 2>/dev/null || true; }
}

copy_game "$work/looping"
rm "$work/looping/layout.ini"
ln -s layout.ini "$work/looping/layout.ini"
if show_box looping; then
  close_box looping
  grep -qF "layout.ini: a loop of symbolic links" "$work/looping.err" ||
    { echo "e2e: a looping layout.ini beside the game:"; cat "$work/looping.err"; status=1; }
else
  status=1
fi

# The same given with --skin, to a game whose own skin is whole.
copy_game "$work/skinloop"
mkdir "$work/loop"
ln -s layout.ini "$work/loop/layout.ini"
if show_box skinloop --skin "$work/loop"; then
  close_box skinloop
  grep -qF "layout.ini: a loop of symbolic links" "$work/skinloop.err" ||
    { echo "e2e: --skin with a looping layout.ini:"; cat "$work/skinloop.err"; status=1; }
else
  status=1
fi

# Ten folders of 21 characters: a path the game still takes (259 at most),
# named twice in the box ("Looked in:"), over 2000 pixels on one line.
deep=$work
for i in $(seq 10); do deep="$deep/$(printf 'folder%02d-%012d' "$i" 0)"; done
copy_game "$deep"
rm "$deep/layout.ini"
name=${deep#"$work/"}
if show_box "$name"; then
  width=$(xwininfo -id "$BOX" | awk '/Width:/ {print $2}')
  if ((width > 800)); then
    echo "e2e: the box of a game in a deep folder is $width pixels wide"; status=1
  fi
  close_box "$name"
  grep -qF "Looked in: $deep" "$work/$name.err" ||
    { echo "e2e: stderr lacks the deep folder whole:"; cat "$work/$name.err"; status=1; }
else
  status=1
fi

((status == 0)) && echo "e2e: a looping layout.ini says so; the box of a deep folder is $width pixels wide"
exit $status
