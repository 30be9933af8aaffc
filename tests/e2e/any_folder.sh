#!/usr/bin/env bash
# The game started from a folder whose name is not ASCII (and not even
# UTF-8: one byte is Latin-1), with a skin whose folder and file names are
# not ASCII and differ in case from layout.ini, which is saved as UTF-16.
# X is held down before the window appears: that is no press, so the game
# stays; released and pressed again, it ends the game with 0.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
need_tools Xvfb openbox xdotool xprop import convert iconv
source "$here/game_copy.sh"
work=$(mktemp -d)
game="$work/Jeux/été-"$'\xe9'
copy_game "$game"
mv "$game/Skin" "$game/Peau-ö"
mv "$game/Peau-ö/t.bmp" "$game/Peau-ö/bloc-é.bmp"
mv "$game/Peau-ö/title.bmp" "$game/Peau-ö/Écran-Titre.bmp"
sed -e 's/Skin\\/PEAU-Ö\\/' -e 's/^t=.*/t=Peau-ö\\BLOC-É.bmp/' \
  -e 's/^title=.*/title=peau-Ö\\écran-titre.BMP/' "$(dirname "$program")/layout.ini" |
  iconv -f UTF-8 -t UTF-16LE >"$work/layout16"
{ printf '\xff\xfe'; cat "$work/layout16"; } >"$game/layout.ini"

start_x 1024x768
xdotool keydown x
"$game/morvelan" >"$work/out" 2>"$work/err" &
pid=$!
finish() { xdotool keyup x 2>/dev/null || true; kill $pid 2>/dev/null || true; rm -rf "$work"; stop_x; }
trap finish EXIT

status=0
focus_game_window "$work/err" || exit 1
title=$(pixel "$game/Peau-ö/Écran-Titre.bmp" 2 2)
until_pixel "$work/title.png" 2 2 "$title" "the title picture" || status=1

# The server repeats the held X at the window all this while.
sleep 2
kill -0 $pid 2>/dev/null || { echo "e2e: X held before the window came ended the game"; exit 1; }
xdotool keyup x
sleep 0.5
kill -0 $pid 2>/dev/null || { echo "e2e: releasing X ended the game"; exit 1; }
press x
expect_exit $pid 0 "X pressed again" "$work/err" || status=1
((status == 0)) && echo "e2e: played from $(basename "$game" | iconv -f UTF-8 -t UTF-8 -c) with a non-ASCII skin; held X no press"
exit $status
