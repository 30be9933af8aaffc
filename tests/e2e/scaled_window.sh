#!/usr/bin/env bash
# The built game's window as the window manager changes it: made larger it
# shows the title pixel-doubled, at another size smoothly scaled, maximised
# at a whole multiple between black bars, through full screen and back
# still maximised; and where the player left it, it opens the next time.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
need_tools Xvfb openbox xdotool xprop xwininfo import convert identify compare
work=$(mktemp -d)
status=0

start_x 1920x1280
state=$XDG_STATE_HOME/morvelan/window.ini
pid=
finish() { [[ -n $pid ]] && kill $pid 2>/dev/null; rm -rf "$work"; stop_x; }
trap finish EXIT

run_game() {
  "$program" >"$work/out" 2>"$work/err" &
  pid=$!
  focus_game_window "$work/err"
}
quit_game() {  # X on the title ends the game with 0
  focus_window "$GAME_WINDOW"
  press x
  expect_exit $pid 0 "the exit key" "$work/err" || status=1
  pid=
}
size_of() { identify -format '%wx%h' "$1"; }
# differing PICTURE REFERENCE: how many pixels differ
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
# doubled SHOT CROP: the CROP (WxH+X+Y) of SHOT is the 1:1 title, each
# pixel a 2 x 2 block
doubled() {
  convert "$1" -crop "$2" +repage "$work/crop.png"
  convert "$work/crop.png" -sample 50% "$work/half.png"
  convert "$work/half.png" -sample 200% "$work/again.png"
  [[ $(differing "$work/half.png" "$work/title1.png") == 0 &&
    $(differing "$work/again.png" "$work/crop.png") == 0 ]]
}
# until_shot TEST WHAT: window screenshots until TEST "$work/shot.png" holds (10 s)
until_shot() {
  for _ in $(seq 50); do
    shot "$work/shot.png" 2>/dev/null && "$1" "$work/shot.png" && return 0
    sleep 0.2
  done
  echo "e2e: $2 (the window is $(size_of "$work/shot.png"))"
  status=1
  return 1
}

# No file and no change: the window opens as it always did and nothing is
# written.
run_game || exit 1
title=$(pixel "$(dirname "$program")/Skin/title.bmp" 2 2)
until_pixel "$work/title1.png" 2 2 "$title" "the title picture" || status=1
[[ $(size_of "$work/title1.png") == 800x600 ]] ||
  { echo "e2e: the window opens at $(size_of "$work/title1.png")"; status=1; }
quit_game
[[ ! -e $state ]] || { echo "e2e: the window's place was written without a change"; status=1; }

run_game || exit 1
until_pixel "$work/title1.png" 2 2 "$title" "the title picture again" || status=1

# 1600 x 1200: the title pixel-doubled.
xdotool windowsize "$GAME_WINDOW" 1600 1200
is_doubled() { [[ $(size_of "$1") == 1600x1200 ]] && doubled "$1" 1600x1200+0+0; }
until_shot is_doubled "no pixel-doubled title at 1600 x 1200"

# 1200 x 900: no whole multiple fills it, so the title is scaled smoothly:
# close to a linear resize of the 1:1 title, further from a blocky one.
xdotool windowsize "$GAME_WINDOW" 1200 900
rmse() { compare -metric RMSE "$1" "$2" null: 2>&1 | sed 's/.*(\(.*\)).*/\1/'; }
convert "$work/title1.png" -filter Triangle -resize 1200x900! "$work/linear.png"
convert "$work/title1.png" -sample 1200x900! "$work/blocky.png"
is_smooth() {
  [[ $(size_of "$1") == 1200x900 ]] &&
    awk -v l="$(rmse "$1" "$work/linear.png")" -v b="$(rmse "$1" "$work/blocky.png")" \
      'BEGIN { exit !(l < 0.005 && l < b / 4) }'
}
until_shot is_smooth "no smoothly scaled title at 1200 x 900"
# Through full screen and back: the size the player gave it.
press alt+F11
sleep 1
press alt+F11
sleep 1
GAME_WINDOW=$(xdotool search --name '^Morvelan$' | head -n1)
until_shot is_smooth "not 1200 x 900 again after full screen"

# Maximised by the window manager (a double click on the title bar): a
# whole multiple between black bars.
read -r wx wy < <(xwininfo -id "$GAME_WINDOW" |
  awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }')
xdotool mousemove $((wx + 300)) $((wy - 8)) click --repeat 2 --delay 120 1
is_maximised() {
  local size w h
  size=$(size_of "$1"); w=${size%x*}; h=${size#*x}
  ((w == 1920 && h > 1200)) && [[ $(pixel "$1" 80 600) == 0,0,0 ]] &&
    doubled "$1" "1600x1200+160+$(((h - 1200) / 2))"
}
until_shot is_maximised "no doubled title between bars when maximised"

# Alt+F11: full screen at the same scale; again: the window is still
# maximised.
press alt+F11
full=0
for _ in $(seq 50); do
  import -window root "$work/full.png"
  if [[ $(pixel "$work/full.png" 80 600) == 0,0,0 ]] && doubled "$work/full.png" 1600x1200+160+40; then
    full=1
    break
  fi
  sleep 0.2
done
((full)) || { echo "e2e: no doubled title in full screen"; status=1; }
press alt+F11
sleep 1
GAME_WINDOW=$(xdotool search --name '^Morvelan$' | head -n1)
until_shot is_maximised "not maximised again after full screen"

# Where the player left it: maximised, over the last size of its own.
quit_game
expected=$'x = 0\ny = 0\nwidth = 1200\nheight = 900\nmaximized = yes'
[[ -f $state ]] && [[ $(grep -v '^[;[]' "$state") == "$expected" ]] ||
  { echo "e2e: the window's place was kept as:"; cat "$state" 2>/dev/null; status=1; }

# The next run opens maximised, and writes nothing it had already.
cp "$state" "$work/kept.ini"
run_game || exit 1
until_shot is_maximised "the next run does not open maximised"
quit_game
cmp -s "$state" "$work/kept.ini" || { echo "e2e: an unchanged place was written again"; status=1; }

# A place on no monitor (one unplugged): the window opens as it always did.
sed -i 's/^x = .*/x = 5000/' "$state"
run_game || exit 1
until_pixel "$work/title1.png" 2 2 "$title" "the title picture off the screen" || status=1
[[ $(size_of "$work/title1.png") == 800x600 ]] ||
  { echo "e2e: a place off the screen opens $(size_of "$work/title1.png")"; status=1; }
quit_game

((status == 0)) && echo "e2e: doubled, smooth, maximised, full screen and back, remembered"
exit $status
