#!/usr/bin/env bash
# The volume indicator and the best-scores screen as a player sees them: a
# volume key shows the indicator on the title, and once it has gone the
# screen is the title again to the last pixel; H opens the best scores in
# the skin's picture over the title's black, and after a game over the
# game-over background.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
need_tools Xvfb openbox xdotool xprop import convert compare identify
data=$(dirname "$program")
status=0

open_game_session 1280x800

title_pixel=$(pixel "$data/Skin/title.bmp" 400 150)
frame_pixel=$(pixel "$data/Skin/bestscores.bmp" 28 300)
paper_pixel=$(pixel "$data/Skin/bestscores.bmp" 45 100)
over_pixel=$(pixel "$data/Skin/gameover.bmp" 116 30)
# The heading is centred with its bottom at y = 200.
over_w=$(identify -format '%w' "$data/Skin/gameover.bmp")
over_h=$(identify -format '%h' "$data/Skin/gameover.bmp")
over_x=$(((800 - over_w) / 2 + 116)) over_y=$((200 - over_h + 30))
ink=49,4,106  # the indicator's frame: the score font's purple

"$program" >"$work/out" 2>"$work/err" &
pid=$!
focus_game_window "$work/err" || exit 1
until_pixel "$work/title.png" 400 150 "$title_pixel" "the title" || status=1
sleep 0.5
shot "$work/before.png"

# The indicator shows for about a second: on a slow machine the first
# screenshot may come too late, so the key is pressed again.
seen=0
for _ in 1 2 3 4 5; do
  press minus
  shot "$work/volume.png"
  if [[ $(pixel "$work/volume.png" 269 529) == "$ink" ]]; then
    seen=1
    break
  fi
done
((seen)) || { echo "e2e: no volume indicator after the key"; status=1; }
until_pixel "$work/after.png" 269 529 "$(pixel "$work/before.png" 269 529)" "the indicator gone" ||
  status=1
differ=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 || true)
[[ $differ == 0 ]] || { echo "e2e: $differ pixels differ from the title before the indicator"; status=1; }

press h
until_pixel "$work/scores.png" 28 300 "$frame_pixel" "the best scores' picture" || status=1
expect_pixel "$work/scores.png" 45 100 "$paper_pixel" "its paper" || status=1
expect_pixel "$work/scores.png" 5 300 0,0,0 "opened from the title: its black around" || status=1
press Escape
until_pixel "$work/title.png" 400 150 "$title_pixel" "back on the title" || status=1

# Pieces dropped in the middle until the well is full.
press s
over=0
for _ in $(seq 60); do
  press Up
  sleep 0.4
  shot "$work/over.png" 2>/dev/null || continue
  if [[ $(pixel "$work/over.png" $over_x $over_y) == "$over_pixel" ]]; then
    over=1
    break
  fi
done
((over)) || { echo "e2e: the game never ended"; status=1; }
press h
until_pixel "$work/scores.png" 28 300 "$frame_pixel" "the best scores after the game" || status=1
expect_pixel "$work/scores.png" 5 300 "$(pixel "$data/Skin/background.bmp" 5 300)" \
  "opened from game over: its background around" || status=1
press Escape
until_pixel "$work/over.png" $over_x $over_y "$over_pixel" "back on game over" || status=1

press x
expect_exit $pid 0 "the exit key" "$work/err" || status=1
pid=
exit $status
