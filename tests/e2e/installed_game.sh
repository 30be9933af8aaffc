#!/usr/bin/env bash
# installed_game.sh BUILD_DIR APP_ID [--moved] [--screenshots DIR]
# The game installed into a fresh prefix, started as <prefix>/bin/morvelan
# on a real X server: its title, its window class (the desktop entry's
# StartupWMClass), a few pieces played, the process ending with 0. With
# --moved the whole prefix is moved elsewhere after the install and the game
# is started from there. --screenshots keeps the title, play, best-scores,
# volume-indicator and settings screens.
set -euo pipefail
build=$1 id=$2
shift 2
moved=0 keep=""
while (($#)); do
  case $1 in
    --moved) moved=1 ;;
    --screenshots) keep=$2; shift ;;
  esac
  shift
done
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
need_tools cmake Xvfb openbox xdotool xprop import convert
work=$(mktemp -d)
pid=""
finish() { [[ -n $pid ]] && kill "$pid" 2>/dev/null; rm -rf "$work"; stop_x; }
trap finish EXIT

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
if ((moved)); then
  # Elsewhere and at another depth: nothing may remember the first place.
  mkdir -p "$work/elsewhere/deeper"
  mv "$prefix" "$work/elsewhere/deeper/game"
  prefix=$work/elsewhere/deeper/game
fi
skin=$prefix/share/morvelan/Skin
[[ ! -e $prefix/bin/layout.ini ]] || { echo "e2e: the install put the skin beside the executable"; exit 1; }

start_x 1280x800
if [[ -n $keep ]]; then
  # A table with a few games in it, for the best scores' screenshot.
  mkdir -p "$XDG_DATA_HOME/morvelan"
  printf '%s\n' "morvelan-scores 1" "1520  42  2026-12-28" "905  31  2026-12-30" \
    "340  17  2027-01-02" "95  9  2026-12-27" >"$XDG_DATA_HOME/morvelan/scores"
fi
# A player's home: nothing of the build's environment leads to the data.
(cd "$work" && exec env -u SDL_VIDEO_X11_WMCLASS "$prefix/bin/morvelan") >"$work/out" 2>"$work/err" &
pid=$!

focus_game_window "$work/err" || exit 1

status=0
until_pixel "$work/title.png" 2 2 "$(pixel "$skin/title.bmp" 2 2)" "the installed title picture" || status=1
if [[ -n $keep ]]; then
  press h
  until_pixel "$work/best_scores.png" 28 300 "$(pixel "$skin/bestscores.bmp" 28 300)" \
    "the installed best scores" || status=1
  press Escape
  until_pixel "$work/back.png" 2 2 "$(pixel "$skin/title.bmp" 2 2)" "the title again" || status=1
fi

class=$(xprop -id "$GAME_WINDOW" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "\(.*\)", "\(.*\)"$/\2/p')
wm_class=$(sed -n 's/^StartupWMClass=//p' "$prefix/share/applications/$id.desktop")
[[ $class == "$wm_class" && $class == "$id" ]] ||
  { echo "e2e: the window's class is '$class', the desktop entry's '$wm_class'"; status=1; }

# S starts a game on the installed background; a few pieces are played.
press s
until_pixel "$work/play.png" 2 2 "$(pixel "$skin/background.bmp" 2 2)" "the installed play screen" || status=1
for keys in "Left Left Up" "Right Right Right Up" "a Up" "Left s Up"; do
  press $keys
  sleep 0.8
done
sleep 1  # the last piece's glide into the well is over
shot "$work/play.png"
if [[ -n $keep ]]; then
  # The volume indicator stays a second: pressed again if the shot came late.
  for _ in 1 2 3 4 5; do
    press equal
    shot "$work/volume.png"
    [[ $(pixel "$work/volume.png" 269 529) == 49,4,106 ]] && break
  done
  expect_pixel "$work/volume.png" 269 529 49,4,106 "the volume indicator" || status=1
fi

# P pauses; T there opens the settings, Escape goes back.
press p
sleep 0.3
press t
until_pixel "$work/settings.png" 745 338 "$(pixel "$skin/settings.bmp" 745 338)" \
  "the installed settings screen" || status=1
if [[ -n $keep ]]; then
  mkdir -p "$keep"
  cp "$work/title.png" "$work/play.png" "$work/best_scores.png" "$work/volume.png" \
    "$work/settings.png" "$keep/"
fi
press Escape
sleep 0.3
# X on the pause screen leaves the game: exit code 0.
press x
expect_exit $pid 0 "the exit key" "$work/err" || status=1

((status == 0)) && echo "e2e: the game installed in $prefix: title, class $class, play, exit 0"
exit $status
