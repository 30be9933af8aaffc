#!/usr/bin/env bash
# The window's place is kept when the game is ended from outside: moved by
# the window manager, it is written once it settles, so that a hang-up
# (a terminal closed) or the X server going away loses nothing; and the
# next run opens it there.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
need_tools Xvfb openbox xdotool xprop xwininfo
work=$(mktemp -d)
status=0

start_x 1280x1024
state=$XDG_STATE_HOME/morvelan/window.ini
pid=
finish() { [[ -n $pid ]] && kill $pid 2>/dev/null; rm -rf "$work"; stop_x; }
trap finish EXIT

run_game() {
  "$program" >"$work/out" 2>"$work/err" &
  pid=$!
  focus_game_window "$work/err"
}
# moved_to X Y: moves the window's frame there and waits (10 s) for the
# game to write that place, without the game ending.
moved_to() {
  xdotool windowmove "$GAME_WINDOW" "$1" "$2"
  for _ in $(seq 100); do
    grep -qx "x = $1" "$state" 2>/dev/null && grep -qx "y = $2" "$state" && return 0
    sleep 0.1
  done
  echo "e2e: the place $1, $2 was not written while the game ran:"
  cat "$state" 2>/dev/null || echo "(no $state)"
  cat "$work/err"
  status=1
  return 1
}
# ended_by WHAT: the game is gone (10 s), however it ended
ended_by() {
  for _ in $(seq 100); do
    kill -0 $pid 2>/dev/null || { wait $pid || true; pid=; return 0; }
    sleep 0.1
  done
  echo "e2e: $1 did not end the game"
  status=1
  return 1
}
# place_is X Y WHAT: window.ini holds that place, and no temporary is left
place_is() {
  if ! grep -qx "x = $1" "$state" || ! grep -qx "y = $2" "$state"; then
    echo "e2e: after $3 the window's place was kept as:"
    cat "$state" 2>/dev/null || echo "(no $state)"
    status=1
  fi
  if compgen -G "$state.tmp-*" >/dev/null; then
    echo "e2e: after $3 a temporary was left: $(ls "$state".tmp-*)"
    status=1
  fi
}

# A hang-up: the place it was moved to stays.
run_game || exit 1
moved_to 200 150 || true
kill -HUP $pid
ended_by "SIGHUP" || true
place_is 200 150 "a hang-up"

# The X server gone: the same.
run_game || exit 1
moved_to 320 240 || true
kill $XVFB_PID
ended_by "the X server going away" || true
place_is 320 240 "the X server going away"

((status == 0)) && echo "e2e: the window's place kept through a hang-up and the X server's end"
exit $status
