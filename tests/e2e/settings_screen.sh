#!/usr/bin/env bash
# The settings screen round trip: T on the title opens it, the music turned
# down and a new pause key chosen on it are written to settings.ini at
# once; the next start shows both on the screen again, and the new key
# pauses the game. Full screen chosen there and left again keeps the screen.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
need_tools Xvfb openbox xdotool xprop import convert compare identify
data=$(dirname "$program")
status=0

open_game_session 1280x800

title_pixel=$(pixel "$data/Skin/title.bmp" 400 150)
settings_pixel=$(pixel "$data/Skin/settings.bmp" 745 338)
pause_pixel=$(pixel "$data/Skin/pause.bmp" 20 20)

start_game() {
  "$program" >"$work/out" 2>"$work/err" &
  pid=$!
  focus_game_window "$work/err" || exit 1
  until_pixel "$work/title.png" 400 150 "$title_pixel" "the title" || status=1
}

until_setting() {  # until_setting LINE
  for _ in $(seq 100); do
    grep -qx "$1" "$settings" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "e2e: settings.ini never said '$1'"
  cat "$settings" 2>/dev/null || true
  return 1
}

# the settings screen with the pause key's row chosen, shot into FILE
pause_row_shot() {
  press t
  until_pixel "$work/opened.png" 745 338 "$settings_pixel" "the settings screen" || status=1
  # Past the sound and display rows and three keys.
  press Down Down Down Down Down Down Down Down Down
  sleep 0.5
  shot "$1"
}

start_game
press t
until_pixel "$work/settings.png" 745 338 "$settings_pixel" "the settings screen after T" || status=1
press Left
until_setting "music = 95" || status=1
press Escape
until_pixel "$work/title2.png" 400 150 "$title_pixel" "the title after Escape" || status=1
pause_row_shot "$work/unbound.png"
press Return k
until_setting "pause = K" || status=1
sleep 0.5
shot "$work/before.png"
if compare -metric AE "$work/unbound.png" "$work/before.png" null: 2>/dev/null; then
  echo "e2e: the screen did not show the new key"
  status=1
fi
press Escape
until_pixel "$work/title3.png" 400 150 "$title_pixel" "the title after the settings" || status=1
press x
expect_exit $pid 0 "the exit key" "$work/err" || status=1
pid=

start_game
pause_row_shot "$work/after.png"
if ! diff=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1); then
  echo "e2e: the next start shows other settings ($diff pixels differ)"
  status=1
fi
# Full screen from the screen, and back: the screen stays, fitted.
press Escape t Down Down Down Down Return
until_setting "fullscreen = yes" || status=1
full=
for _ in $(seq 100); do
  import -window root "$work/full.png" 2>/dev/null &&
    [[ $(pixel "$work/full.png" 50 400) == 0,0,0 && $(pixel "$work/full.png" 640 400) == "$settings_pixel" ]] &&
    { full=1; break; }
  sleep 0.1
done
[[ -n $full ]] || { echo "e2e: the settings screen in full screen"; status=1; }
GAME_WINDOW=$(xdotool search --name '^Morvelan$' | head -n1)
focus_window "$GAME_WINDOW"
press Return
until_setting "fullscreen = no" || status=1
for _ in $(seq 100); do
  GAME_WINDOW=$(xdotool search --name '^Morvelan$' | head -n1)
  [[ -n $GAME_WINDOW ]] && shot "$work/window.png" 2>/dev/null &&
    [[ $(identify -format '%wx%h' "$work/window.png") == 800x600 ]] && break
  sleep 0.1
done
focus_window "$GAME_WINDOW"
until_pixel "$work/windowed.png" 745 338 "$settings_pixel" "the settings screen in a window again" ||
  status=1
press Escape
until_pixel "$work/title4.png" 400 150 "$title_pixel" "the title" || status=1
press s
sleep 0.3
press k
until_pixel "$work/paused.png" 300 222 "$pause_pixel" "the pause with the new key K" || status=1
press x
expect_exit $pid 0 "the exit key on the pause screen" "$work/err" || status=1
pid=

((status == 0)) && echo "e2e: the music level and the pause key set on the settings screen were kept"
exit $status
