#!/usr/bin/env bash
# The keys of a French (AZERTY) keyboard, set with setxkbmap on the X
# server: the letters printed on the keys act, wherever they sit. On the
# pause screen the key labelled A (where a US keyboard has Q) does what A
# does there, nothing, and the one labelled M (where a US keyboard has ;)
# mutes the music. With letters_by_position = yes the keys act by their
# place again: the key labelled A quits as Q. The controls screen lists
# the keys in force, since the layout labels them otherwise.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
need_tools Xvfb openbox xdotool xprop import convert setxkbmap
data=$(dirname "$program")
status=0

open_game_session 1280x800
setxkbmap -layout fr || { echo "e2e: setxkbmap fr failed"; exit 1; }

# X key codes of the places (evdev): where a US keyboard has Q, M, ; and -.
us_q=24 us_m=58 us_semicolon=47 us_minus=20

pause_pixel=$(pixel "$data/Skin/pause.bmp" 20 20)
title_pixel=$(pixel "$data/Skin/title.bmp" 400 150)

start_game() {
  "$program" --window >"$work/out" 2>"$work/err" &
  pid=$!
  focus_game_window "$work/err" || exit 1
  until_pixel "$work/title.png" 400 150 "$title_pixel" "the title" || exit 1
}

# until_setting LINE: the settings file holds LINE (10 s).
until_setting() {
  for _ in $(seq 100); do
    grep -qx "$1" "$settings" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "e2e: settings.ini never said '$1'"
  cat "$settings" 2>/dev/null
  return 1
}

# By label, the default.
start_game
press s p
until_pixel "$work/paused.png" 300 222 "$pause_pixel" "the pause screen" || status=1
# Labelled A, labelled M (where a US keyboard has ;), then the key where
# a US keyboard has - (read by place: both volumes down). The keys are
# handled in order: once the volume is down, the others were.
xdotool key --delay 60 $us_q $us_semicolon $us_minus
until_setting "music = 90" || status=1
grep -qx "music_muted = yes" "$settings" ||
  { echo "e2e: the key labelled M did not mute"; cat "$settings"; status=1; }
# Labelled "," where a US keyboard has M: no mute key here.
xdotool key --delay 60 $us_m $us_minus
until_setting "music = 80" || status=1
grep -qx "music_muted = yes" "$settings" ||
  { echo "e2e: the key labelled \",\" muted or unmuted"; cat "$settings"; status=1; }
until_pixel "$work/still_paused.png" 300 222 "$pause_pixel" \
  "the pause screen after the key labelled A" || status=1
press x
expect_exit $pid 0 "the exit key" "$work/err" || status=1

# By position: the key labelled A is where Q is, and quits.
sed -i 's/^letters_by_position = no$/letters_by_position = yes/' "$settings"
grep -qx "letters_by_position = yes" "$settings" ||
  { echo "e2e: no letters_by_position line in the written settings"; cat "$settings"; status=1; }
start_game
press s p
until_pixel "$work/paused2.png" 300 222 "$pause_pixel" "the pause screen by position" || status=1
xdotool key $us_q
until_pixel "$work/quit.png" 400 150 "$title_pixel" "the title after Q by position" || status=1

# The controls screen: the keys in force on a panel, in the colour
# behind the score, since A is labelled Q here.
panel=$(pixel "$data/Skin/background.bmp" 150 360)
press o
until_pixel "$work/controls.png" 20 132 "$panel" "the keys in force on the controls screen" || status=1
press space
until_pixel "$work/title2.png" 400 150 "$title_pixel" "the title again" || status=1
press x
expect_exit $pid 0 "the exit key" "$work/err" || status=1
pid=

((status == 0)) && echo "e2e: a French keyboard's letters act as labelled, or by place when asked"
exit $status
