#!/usr/bin/env bash
# Quitting after switching between window and full screen, again and again
# on a loaded machine: the game, its X server and window manager share one
# processor with two busy loops, so that every step runs late. Each run
# switches a different number of times (ending windowed or full screen),
# on the title or the pause screen, and the exit key must end the game
# with 0 and no X error (Xlib's answer to one ends it with 1, before the
# window's place is written).
# mode_switch_quit.sh GAME [RUNS]
set -euo pipefail
program=$1
runs=${2:-12}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
need_tools Xvfb openbox xdotool xprop taskset
work=$(mktemp -d)

# One processor for everything: the last one this check may use.
cpu=$(taskset -pc $$ | sed 's/.*: //; s/.*[,-]//')
taskset -pc "$cpu" $$ >/dev/null
start_x 1280x800
loads=()
for _ in 1 2; do
  (while :; do :; done) &
  loads+=($!)
done
finish() {
  kill "${loads[@]}" 2>/dev/null || true
  rm -rf "$work"
  stop_x
}
trap finish EXIT

status=0
for run in $(seq "$runs"); do
  # Each run starts in a window: the mode the last run switched to is not
  # what this check is about.
  rm -f "$XDG_CONFIG_HOME/morvelan/settings.ini"
  "$program" >"$work/out" 2>"$work/err" &
  pid=$!
  focus_game_window "$work/err" || { status=1; kill $pid 2>/dev/null; continue; }
  switches=$(((run % 4) + 1))
  ((run % 2 == 0)) && press s p  # the pause screen; else the title
  for _ in $(seq $switches); do
    press alt+F11
    sleep 0.$((run % 3))
  done
  GAME_WINDOW=$(xdotool search --name '^Morvelan$' | head -n1)
  focus_window "$GAME_WINDOW"
  press x
  if ! expect_exit $pid 0 "run $run ($switches switches)" "$work/err"; then
    kill $pid 2>/dev/null || true
    status=1
    continue
  fi
  if grep -q 'X Error' "$work/err"; then
    echo "e2e: run $run: an X error"
    cat "$work/err"
    status=1
  fi
done
((status == 0)) && echo "e2e: $runs runs switched modes and quit cleanly on a loaded processor"
exit $status
