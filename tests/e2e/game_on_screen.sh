#!/usr/bin/env bash
# The built game on a real X server with a window manager: its window, the
# title, a game started, paused and left with real key presses, the
# display-mode key there and back, and the process ending with 0.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
need_tools Xvfb openbox xdotool xprop import convert identify
work=$(mktemp -d)
skin=$(dirname "$program")/Skin

start_x 1280x800

"$program" >"$work/out" 2>"$work/err" &
pid=$!
finish() { kill $pid 2>/dev/null || true; rm -rf "$work"; stop_x; }
trap finish EXIT

focus_game_window "$work/err" || exit 1

status=0
title=$(pixel "$skin/title.bmp" 2 2)  # the title picture spans the top half
background=$(pixel "$skin/background.bmp" 2 2)
empty_cell=$(pixel "$skin/background.bmp" 310 450)  # column 0 of the bottom row

until_pixel "$work/title.png" 2 2 "$title" "the title picture" || status=1
[[ $(identify -format '%wx%h' "$work/title.png") == 800x600 ]] ||
  { echo "e2e: the window is $(identify -format '%wx%h' "$work/title.png")"; status=1; }

# S starts a game: the background and an empty well.
press s
until_pixel "$work/play.png" 2 2 "$background" "the play screen's background" || status=1
expect_pixel "$work/play.png" 310 450 "$empty_cell" "an empty cell of the well" || status=1
press Left Left Up

# P pauses: the pause picture over the middle of the screen.
middle_in_play=$(pixel "$work/play.png" 400 300)
press p
for _ in $(seq 100); do
  shot "$work/pause.png"
  [[ $(pixel "$work/pause.png" 400 300) != "$middle_in_play" ]] && break
  sleep 0.1
done
[[ $(pixel "$work/pause.png" 400 300) != "$middle_in_play" ]] ||
  { echo "e2e: the pause screen never came"; status=1; }

# Alt+F11: full screen, the 800 x 600 picture fitted to 1280 x 800 with
# black bars; again: back in a window of 800 x 600.
press alt+F11
full=0
for _ in $(seq 100); do
  import -window root "$work/full.png"
  if [[ $(pixel "$work/full.png" 50 400) == 0,0,0 && $(pixel "$work/full.png" 640 400) != 0,0,0 ]]; then
    full=1
    break
  fi
  sleep 0.1
done
((full)) || { echo "e2e: no fitted full-screen picture"; status=1; }
press alt+F11
windowed=0
for _ in $(seq 100); do
  GAME_WINDOW=$(xdotool search --name '^Morvelan$' | head -n1)
  if [[ -n "$GAME_WINDOW" ]] && shot "$work/back.png" 2>/dev/null &&
    [[ $(identify -format '%wx%h' "$work/back.png") == 800x600 ]]; then
    windowed=1
    break
  fi
  sleep 0.1
done
((windowed)) || { echo "e2e: no 800 x 600 window after the second Alt+F11"; status=1; }

# X on the pause screen ends the game; the process ends with 0.
focus_window "$GAME_WINDOW"
press x
expect_exit $pid 0 "the exit key" "$work/err" || status=1

((status == 0)) && echo "e2e: title, play, pause, full screen and back, exit seen on screen"
exit $status
