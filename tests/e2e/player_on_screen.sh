#!/usr/bin/env bash
# The built game as a player starts it: the command line's answers, a skin
# of the player's own given with --skin, a game played to its end with
# real key presses that enters the best scores, and their screen.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
need_tools Xvfb openbox xdotool xprop import convert identify
work=$(mktemp -d)
data=$(dirname "$program")
status=0

# The command line, without a display.
"$program" --version >"$work/version" || { echo "e2e: --version failed"; status=1; }
grep -q '^morvelan [0-9]' "$work/version" || { echo "e2e: --version said $(cat "$work/version")"; status=1; }
"$program" --help >"$work/help" && grep -q -- '--skin DIR' "$work/help" ||
  { echo "e2e: --help"; status=1; }
# A usage error: the reason and where the usage is, not the usage.
code=0; "$program" --turbo 2>"$work/refused" || code=$?
[[ $code == 2 && $(wc -l <"$work/refused") == 2 ]] && grep -q -- '--turbo' "$work/refused" &&
  grep -q -- "--help' for the options" "$work/refused" && ! grep -q 'Usage' "$work/refused" ||
  { echo "e2e: an unknown option gave $code: $(cat "$work/refused")"; status=1; }

# A skin whose title is all green.
skin=$work/skin
mkdir -p "$skin"
cp -r "$data/layout.ini" "$data/Skin" "$data/Sounds" "$skin/"
convert "$data/Skin/title.bmp" -fill '#00FF00' -colorize 100 -type TrueColor "BMP3:$skin/Skin/title.bmp"

start_x 1280x800  # and empty XDG folders for the player's files
"$program" --skin "$skin" --window >"$work/out" 2>"$work/err" &
pid=$!
finish() { kill $pid 2>/dev/null || true; rm -rf "$work"; stop_x; }
trap finish EXIT

focus_game_window "$work/err" || exit 1

until_pixel "$work/title.png" 2 2 0,255,0 "the title of the skin given with --skin" || status=1

# S starts a game; hard drops stack the pieces up until the game ends.
press s
scores=$XDG_DATA_HOME/morvelan/scores
for _ in $(seq 240); do
  [[ -s "$scores" ]] && break
  press Up
  sleep 0.2
done
if [[ -s "$scores" ]]; then
  head -n1 "$scores" | grep -qx 'morvelan-scores 1' || { echo "e2e: scores header"; status=1; }
  grep -Eq '^[0-9]+  [0-9]+  [0-9]{4}-[0-9]{2}-[0-9]{2}$' "$scores" ||
    { echo "e2e: no entry in the scores file:"; cat "$scores"; status=1; }
else
  echo "e2e: the game never ended with a score"; cat "$work/err"; status=1
fi
[[ ! -e $XDG_CONFIG_HOME/morvelan/settings.ini ]] ||
  { echo "e2e: settings written without a change"; status=1; }

# H on the game-over screen: the table on the paper of the skin's
# best-scores picture; any key goes back to the game-over screen.
sleep 2.5  # the tumble
shot "$work/over.png"
paper=$(pixel "$data/Skin/bestscores.bmp" 45 100)
press h
until_pixel "$work/scores.png" 45 100 "$paper" "the best-scores paper" || status=1
press space
until_pixel "$work/back.png" 65 30 "$(pixel "$work/over.png" 65 30)" "the game-over screen again" || status=1

# X on the game-over screen ends the game with 0.
press x
expect_exit $pid 0 "the exit key" "$work/err" || status=1

((status == 0)) && echo "e2e: command line, --skin, a game to its end, its score and the table seen"
exit $status
