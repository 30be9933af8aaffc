#!/usr/bin/env bash
# A game played with real keys to its end, then its replay watched with
# --replay at 1 x without the overlay: the frames both showed (handed to
# frame_check by the game's frame tap, each checked against the X server
# too) must be the same from the game's first frame to its game-over
# screen, and the two game-over screens the same pixel for pixel.
# replay_on_screen.sh GAME FRAME_CHECK
set -euo pipefail
program=$1
checker=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
source "$here/frame_tap.sh"
need_tools Xvfb openbox xdotool xprop import compare
work=$(mktemp -d)
start_x 1024x768
finish() { rm -rf "$work"; stop_x; }
trap finish EXIT

# run_checked HASHES ARG...: the game with the checker writing the hash of
# every frame into HASHES.
run_checked() {
  local hashes=$1
  shift
  rm -f "$work/go" "$work/tap"
  "$checker" "$work/tap" "$work/go" 1 "$hashes" >"$work/check.out" 2>&1 &
  CHECK_PID=$!
  wait_for_line "$work/check.out" listening || { kill $CHECK_PID; return 1; }
  MORVELAN_FRAME_TAP=$work/tap "$program" "$@" >"$work/out" 2>"$work/err" &
  GAME_PID=$!
  focus_game_window "$work/err"
  touch "$work/go"
}

# until_still FILE WHAT: screenshots until two in a row, half a second
# apart, are the same and not the title (a piece in play is always
# falling): the game-over screen.
until_still() {
  local previous="$work/previous.png"
  rm -f "$previous"
  for _ in $(seq 600); do
    sleep 0.5
    shot "$1" 2>/dev/null || continue
    if [[ -f $previous ]] && [[ $(compare -metric AE "$1" "$previous" null: 2>&1) == 0 ]] &&
      [[ $(compare -metric AE "$1" "$work/title.png" null: 2>&1) != 0 ]]; then
      return 0
    fi
    cp "$1" "$previous"
  done
  echo "e2e: $2 never came to rest"
  return 1
}

status=0
# The game: pieces moved, turned and stored, then dropped where they come
# until the well is full.
run_checked "$work/game.hashes"
sleep 1
shot "$work/title.png"
press s
for round in $(seq 3); do
  press Left Left a Up
  sleep 0.6
  press Right Right s Up space
  sleep 0.6
done
# Up does nothing on the game-over screen once the well is full.
for _ in $(seq 30); do
  press Up
  sleep 0.7
done
until_still "$work/game.png" "the game's end" || status=1
press x
expect_exit $GAME_PID 0 "the exit key" "$work/err" || status=1
wait $CHECK_PID || { cat "$work/check.out"; echo "e2e: the game's frames are not on the screen"; status=1; }

replays=("$XDG_DATA_HOME"/morvelan/replays/*.replay)
if [[ ${#replays[@]} != 1 || ! -f ${replays[0]} ]]; then
  echo "e2e: the game left ${#replays[@]} replays: ${replays[*]}"
  exit 1
fi

# Its replay, watched to the end.
run_checked "$work/replay.hashes" --replay "${replays[0]}" --no-overlay
until_still "$work/replay.png" "the replay's end" || status=1
press Escape
expect_exit $GAME_PID 0 "Escape" "$work/err" || status=1
wait $CHECK_PID || { cat "$work/check.out"; echo "e2e: the replay's frames are not on the screen"; status=1; }

if [[ $(compare -metric AE "$work/game.png" "$work/replay.png" null: 2>&1) != 0 ]]; then
  echo "e2e: the replay's last screen is not the game's"
  status=1
fi

# The frames from the first of the replay's own (after its title) to the
# end, each once however often the window was painted again.
uniq "$work/game.hashes" >"$work/game.frames"
uniq "$work/replay.hashes" | awk 'NR == 1 { title = $0; next } $0 != title || seen { seen = 1; print }' \
  >"$work/replay.frames"
first=$(head -n1 "$work/replay.frames")
awk -v first="$first" '$0 == first { on = 1 } on' "$work/game.frames" >"$work/game.played"
frames=$(wc -l <"$work/replay.frames")
if ((frames < 20)) || ! cmp -s "$work/game.played" "$work/replay.frames"; then
  echo "e2e: the replay showed $frames frames; the game $(wc -l <"$work/game.played") from the same first one"
  diff "$work/game.played" "$work/replay.frames" | head -n 5
  status=1
fi
((status == 0)) && echo "e2e: the replay showed the game's $frames frames and its last screen"
exit $status
