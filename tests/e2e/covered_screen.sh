#!/usr/bin/env bash
# A popup over the full-screen game for half a second, then gone: what it
# covered must show the game again, on the rested title (which draws
# nothing more by itself) and during play (where frames upload only what
# changed), through the window surface and through a renderer's texture.
# During play every frame after the popup is compared with the frame the
# game composed (frame_check); the popup covers background that play never
# changes, so only the repair can bring it back.
# covered_screen.sh GAME FRAME_CHECK COVER_WINDOW
set -euo pipefail
program=$1
checker=$2
cover=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
source "$here/frame_tap.sh"
need_tools Xvfb openbox xdotool xprop import compare
work=$(mktemp -d)

# The 800 x 600 picture twice, at 50, 50.
start_x 1700x1300
finish() { rm -rf "$work"; stop_x; }
trap finish EXIT

# same_screen A B: the two screenshots are equal.
same_screen() {
  [[ $(compare -metric AE "$1" "$2" null: 2>&1 || true) == 0 ]]
}

# until_screen FILE WHAT: screenshots of the screen until one equals FILE (10 s).
until_screen() {
  for _ in $(seq 50); do
    import -window root "$work/now.png" 2>/dev/null && same_screen "$1" "$work/now.png" && return 0
    sleep 0.2
  done
  echo "e2e: $2: the screen is not the picture it was before the popup"
  return 1
}

# until_idle: the checker has answered a frame unchecked since now.
until_idle() {
  rm -f "$work/go.idle"
  for _ in $(seq 100); do
    [[ -e "$work/go.idle" ]] && return 0
    sleep 0.05
  done
  echo "e2e: the game stopped showing frames"
  return 1
}

check() {  # check WAY
  local way=$1 status=0
  start_checked_game "$program" "$checker" "$way" 10 --fullscreen || return 1
  focus_game_window "$work/err" || status=1
  for _ in $(seq 200); do
    [[ $(xdotool getwindowgeometry "$GAME_WINDOW" 2>/dev/null) == *1700x1300* ]] && break
    sleep 0.05
  done

  # The rested title: the same picture twice in a row is the one to keep.
  import -window root "$work/title.png"
  for _ in $(seq 50); do
    sleep 0.2
    import -window root "$work/again.png"
    same_screen "$work/title.png" "$work/again.png" && break
    cp "$work/again.png" "$work/title.png"
  done
  "$cover" 300 300 600 400 500
  until_screen "$work/title.png" "$way: the title" || status=1

  # Play, checked frame by frame, except while the popup is up.
  focus_window "$GAME_WINDOW"
  touch "$work/go"
  press s
  sleep 1
  rm -f "$work/go"
  until_idle || status=1
  "$cover" 50 250 180 800 500
  # The frames the game shows before it hears of the popup's end go by:
  # five frames, five turns of its loop, each of which takes the X events.
  for _ in 1 2 3 4 5; do until_idle || status=1; done
  touch "$work/go"
  press space
  sleep 1
  press space
  sleep 1
  quit_checked_game "$way: play after the popup" || status=1
  return $status
}

status=0
for way in surface texture; do
  check $way || status=1
done
((status == 0)) && echo "e2e: the full-screen game came back whole after a popup, still and in play"
exit $status
