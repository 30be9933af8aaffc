#!/usr/bin/env bash
# The keys players know from other games: Escape pauses play and goes
# back from the controls and the best scores; F11 switches to full screen
# and back as Alt+F11 does, and the next start keeps the mode, unless the
# command line says otherwise.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
need_tools Xvfb openbox xdotool xprop import convert identify
data=$(dirname "$program")
status=0

open_game_session 1280x800

pause_pixel=$(pixel "$data/Skin/pause.bmp" 20 20)
title_pixel=$(pixel "$data/Skin/title.bmp" 400 150)
controls_pixel=$(pixel "$data/Skin/optionscreen.bmp" 400 160)
paper=$(pixel "$data/Skin/bestscores.bmp" 45 100)

start_game() {  # start_game [OPTION]
  "$program" "$@" >"$work/out" 2>"$work/err" &
  pid=$!
  focus_game_window "$work/err" || exit 1
}

# until_full: the title fitted to the 1280 x 800 screen, black bars beside it.
until_full() {
  for _ in $(seq 100); do
    import -window root "$work/full.png" 2>/dev/null &&
      [[ $(pixel "$work/full.png" 50 400) == 0,0,0 && $(pixel "$work/full.png" 640 200) != 0,0,0 ]] &&
      return 0
    sleep 0.1
  done
  echo "e2e: $1: no full-screen picture"
  return 1
}

# until_windowed: an 800 x 600 window (found again: full screen remaps it).
until_windowed() {
  for _ in $(seq 100); do
    GAME_WINDOW=$(xdotool search --name '^Morvelan$' | head -n1)
    if [[ -n "$GAME_WINDOW" ]] && shot "$work/window.png" 2>/dev/null &&
      [[ $(identify -format '%wx%h' "$work/window.png") == 800x600 ]]; then
      focus_window "$GAME_WINDOW"
      return 0
    fi
    sleep 0.1
  done
  echo "e2e: $1: no 800 x 600 window"
  return 1
}

until_setting() {  # until_setting LINE
  for _ in $(seq 100); do
    grep -qx "$1" "$settings" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "e2e: settings.ini never said '$1'"
  return 1
}

quit_game() {
  GAME_WINDOW=$(xdotool search --name '^Morvelan$' | head -n1)
  focus_window "$GAME_WINDOW"
  press x
  expect_exit $pid 0 "the exit key" "$work/err" || status=1
  pid=
}

start_game
until_pixel "$work/title.png" 400 150 "$title_pixel" "the title" || status=1
# Escape pauses; C plays on; Q quits to the title.
press s Escape
until_pixel "$work/paused.png" 300 222 "$pause_pixel" "the pause screen after Escape" || status=1
press c Escape
until_pixel "$work/paused2.png" 300 222 "$pause_pixel" "the pause screen after C, Escape" || status=1
press q
until_pixel "$work/title2.png" 400 150 "$title_pixel" "the title after Q" || status=1
# Escape leaves the controls and the best scores.
press o
until_pixel "$work/controls.png" 400 160 "$controls_pixel" "the controls screen" || status=1
press Escape
until_pixel "$work/title3.png" 400 150 "$title_pixel" "the title after the controls" || status=1
press h
until_pixel "$work/scores.png" 45 100 "$paper" "the best scores" || status=1
press Escape
until_pixel "$work/title4.png" 400 150 "$title_pixel" "the title after the best scores" || status=1
[[ ! -e $settings ]] || { echo "e2e: settings written without a switch"; status=1; }

# F11: full screen, kept for the next start.
press F11
until_full "F11" || status=1
until_setting "fullscreen = yes" || status=1
quit_game

start_game
until_full "the start after F11" || status=1
# F11 again: a window, and the next start is in one.
press F11
until_windowed "F11 in full screen" || status=1
until_setting "fullscreen = no" || status=1
# Alt+F11 too sets what the next start does.
press alt+F11
until_full "Alt+F11" || status=1
until_setting "fullscreen = yes" || status=1
quit_game

# The command line wins for its run, and leaves the setting as it was.
start_game --window
until_windowed "--window over the setting" || status=1
quit_game
grep -qx "fullscreen = yes" "$settings" || { echo "e2e: --window was written down"; status=1; }

((status == 0)) && echo "e2e: Escape paused and went back; F11 switched and was kept"
exit $status
