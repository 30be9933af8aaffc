#!/usr/bin/env bash
# installed_game.sh BUILD_DIR APP_ID [--moved] [--screenshots DIR]
# The game installed into a fresh prefix, started as <prefix>/bin/morvelan
# on a real X server: its title, its window class (the desktop entry's
# StartupWMClass), a few pieces played, the process ending with 0. With
# --moved the whole prefix is moved elsewhere after the install and the game
# is started from there. --screenshots keeps the title and play screens.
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
for tool in cmake Xvfb openbox xdotool xprop import convert; do
  command -v $tool >/dev/null || { echo "e2e: $tool is missing"; exit 77; }
done
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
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
# A player's home: nothing of the build's environment leads to the data.
(cd "$work" && exec env -u SDL_VIDEO_X11_WMCLASS "$prefix/bin/morvelan") >"$work/out" 2>"$work/err" &
pid=$!

wid=$(timeout 20 xdotool search --sync --name '^Morvelan$' | head -n1)
[[ -n "$wid" ]] || { echo "e2e: no Morvelan window"; cat "$work/err"; exit 1; }
xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"

shot() { import -window "$wid" "$work/$1.png"; }
until_pixel() {  # until_pixel NAME X Y r,g,b WHAT (10 s)
  for _ in $(seq 100); do
    shot "$1"
    [[ $(pixel "$work/$1.png" "$2" "$3") == "$4" ]] && return 0
    sleep 0.1
  done
  expect_pixel "$work/$1.png" "$2" "$3" "$4" "$5"
}
press() { xdotool key --delay 60 "$@"; }

status=0
until_pixel title 2 2 "$(pixel "$skin/title.bmp" 2 2)" "the installed title picture" || status=1

class=$(xprop -id "$wid" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "\(.*\)", "\(.*\)"$/\2/p')
wm_class=$(sed -n 's/^StartupWMClass=//p' "$prefix/share/applications/$id.desktop")
[[ $class == "$wm_class" && $class == "$id" ]] ||
  { echo "e2e: the window's class is '$class', the desktop entry's '$wm_class'"; status=1; }

# S starts a game on the installed background; a few pieces are played.
press s
until_pixel play 2 2 "$(pixel "$skin/background.bmp" 2 2)" "the installed play screen" || status=1
for keys in "Left Left Up" "Right Right Right Up" "a Up" "Left s Up"; do
  press $keys
  sleep 0.8
done
sleep 1  # the last piece's glide into the well is over
shot play
if [[ -n $keep ]]; then
  mkdir -p "$keep"
  cp "$work/title.png" "$work/play.png" "$keep/"
fi

# P pauses, X on the pause screen leaves the game: exit code 0.
press p
sleep 0.3
press x
for _ in $(seq 100); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.1
done
if kill -0 $pid 2>/dev/null; then
  echo "e2e: the exit key did not end the game"
  status=1
else
  wait $pid && code=0 || code=$?
  pid=""
  [[ $code == 0 ]] || { echo "e2e: exit code $code"; cat "$work/err"; status=1; }
fi

((status == 0)) && echo "e2e: the game installed in $prefix: title, class $class, play, exit 0"
exit $status
