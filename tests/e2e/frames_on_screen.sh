#!/usr/bin/env bash
# Every frame of a game, as the X server holds it: the game hands each
# frame it shows to frame_check (its test-only frame tap), which reads the
# window back and compares the two, during play and on the pause screen,
# through the window surface and through a renderer's texture, in an
# 800 x 600 window and in full screen scaled twice between black bars.
# frames_on_screen.sh GAME FRAME_CHECK [WAY MODE]: one way and mode only
# when given (surface|texture, window|full).
set -euo pipefail
program=$1
checker=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
source "$here/frame_tap.sh"
need_tools Xvfb openbox xdotool xprop
work=$(mktemp -d)

# 800 x 600 twice is 1600 x 1200: bars of 50 pixels all round.
start_x 1700x1300
finish() { rm -rf "$work"; stop_x; }
trap finish EXIT

# window_size ID: "WxH" of the window.
window_size() {
  xdotool getwindowgeometry "$1" 2>/dev/null | sed -n 's/ *Geometry: //p'
}

check() {  # check WAY MODE
  local way=$1 mode=$2 size=800x600 args=()
  if [[ $mode == full ]]; then
    size=1700x1300
    args=(--fullscreen)
  fi
  start_checked_game "$program" "$checker" "$way" 20 "${args[@]}" || return 1
  local status=0
  focus_game_window "$work/err" || status=1
  # Frames are compared once the window has found its place and size.
  for _ in $(seq 200); do
    [[ $(window_size "$GAME_WINDOW") == "$size" ]] && break
    sleep 0.05
  done
  [[ $(window_size "$GAME_WINDOW") == "$size" ]] ||
    { echo "e2e: $way $mode: the window is $(window_size "$GAME_WINDOW"), not $size"; status=1; }
  touch "$work/go"
  focus_window "$GAME_WINDOW"
  # A game: pieces moved, turned, stored and dropped (each drop scores,
  # moves the previews and changes rows of the well in one frame), then
  # the pause screen, then the exit key.
  press s
  for round in $(seq 10); do
    press Left Left Up space
    press Right Right Right a space
    press Down Up Up space
  done
  quit_checked_game "$way $mode" || status=1
  return $status
}

status=0
if (($# >= 4)); then
  check "$3" "$4" || status=1
else
  for way in surface texture; do
    for mode in window full; do
      check $way $mode || status=1
    done
  done
fi
((status == 0)) && echo "e2e: every frame checked on the X server matched the frame composed"
exit $status
