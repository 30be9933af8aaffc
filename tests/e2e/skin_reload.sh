#!/usr/bin/env bash
# The skin's live reload on a real X server: a copy of the built skin is
# played with --watch-skin and saved as editors save (written beside, then
# renamed over). A bitmap renamed over the title changes the screen; a
# layout.ini broken in play shows its problem over the screen while the
# game goes on, and the save that mends it is picked up.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
need_tools Xvfb openbox xdotool xprop import convert identify compare
work=$(mktemp -d)
built=$(dirname "$program")

start_x 1024x768

cp "$built/layout.ini" "$work/layout.ini"
mkdir "$work/skin"
cp -r "$built/Skin" "$built/Sounds" "$built/layout.ini" "$work/skin/"

"$program" --skin "$work/skin" --watch-skin --no-sound >"$work/out" 2>"$work/err" &
pid=$!
finish() { kill $pid 2>/dev/null || true; rm -rf "$work"; stop_x; }
trap finish EXIT

focus_game_window "$work/err" || exit 1
status=0
until_pixel "$work/title.png" 2 2 "$(pixel "$built/Skin/title.bmp" 2 2)" "the title" || status=1

# save FILE: $work/new is renamed over the skin's FILE.
save() { mv "$work/new" "$work/skin/$1"; }

convert -size 800x300 xc:'#123456' -type truecolor "BMP3:$work/new"
save Skin/title.bmp
until_pixel "$work/title2.png" 2 2 18,52,86 "the title renamed over the old one" || status=1

press s
background=$(pixel "$built/Skin/background.bmp" 4 4)
until_pixel "$work/play.png" 4 4 "$background" "the play screen" || status=1

# [store] without its height: the skin does not load.
sed '/^\[store\]/,$ {/^height=/d}' "$built/layout.ini" >"$work/new"
store_line=$(grep -n '^\[store\]' "$work/new" | cut -d: -f1)
save layout.ini
until_pixel "$work/broken.png" 4 4 255,242,176 "the problem over the play screen" || status=1
grep -q "layout.ini:$store_line: \[store\] height is missing" "$work/err" ||
  { echo "e2e: the problem is not on standard error"; cat "$work/err"; status=1; }

# The game goes on under it: the piece falls on in the well.
well_changed=0
import -window "$GAME_WINDOW" -crop 200x400+300+60 +repage "$work/well1.png"
for _ in $(seq 50); do
  sleep 0.1
  import -window "$GAME_WINDOW" -crop 200x400+300+60 +repage "$work/well2.png"
  differ=$(compare -metric AE "$work/well1.png" "$work/well2.png" null: 2>&1 || true)
  if [[ $differ =~ ^[0-9]+$ ]] && ((differ > 0)); then
    well_changed=1
    break
  fi
done
((well_changed)) || { echo "e2e: the well stood still under the problem"; status=1; }

# Mended, with the score box moved: the problem goes, the game goes on.
sed 's/^x=50\r$/x=60\r/' "$built/layout.ini" >"$work/new"
save layout.ini
until_pixel "$work/mended.png" 4 4 "$background" "the mended skin" || status=1
kill -0 $pid 2>/dev/null || { echo "e2e: the game ended"; status=1; }

focus_window "$GAME_WINDOW"
press p x
expect_exit $pid 0 "the exit key" "$work/err" || status=1

((status == 0)) && echo "e2e: a renamed bitmap, a broken and a mended layout.ini, seen on screen"
exit $status
