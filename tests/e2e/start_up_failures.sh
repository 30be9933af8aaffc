#!/usr/bin/env bash
# The game that cannot start says why and ends non-zero: with no display
# at all or one DISPLAY names that is not there (on stderr), and under X
# with a skin that does not load (SDL's message box, closed here with
# Return, and the same text on stderr): a missing layout.ini, beside the
# game or in the folder --skin names, a missing bitmap, a broken bitmap, a
# folder that cannot be read. A kill while the box is up ends it too, and
# the box's own process with it.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
need_tools Xvfb openbox xdotool xprop xwininfo
source "$here/game_copy.sh"
work=$(mktemp -d)
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
status=0

# No display: DISPLAY unset, no driver named. SDL would fall back to a
# driver that shows nothing; the game refuses it.
code=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$program" \
  >/dev/null 2>"$work/nodisplay.err" || code=$?
if [[ $code == 0 || $code == 124 ]] || ! grep -q "no display.*neither DISPLAY nor WAYLAND_DISPLAY is set" "$work/nodisplay.err"; then
  echo "e2e: without a display: exit $code, stderr:"; cat "$work/nodisplay.err"; status=1
fi

# No home either: said once that nothing of the run is kept.
env -i PATH="$PATH" timeout 20 "$program" >/dev/null 2>"$work/nohome.err" || true
if [[ $(grep -c "will not be kept" "$work/nohome.err") != 1 ]]; then
  echo "e2e: without a home, stderr:"; cat "$work/nohome.err"; status=1
fi

# DISPLAY names a server that is not there (no X server takes a number
# this high): the message names it.
code=0
env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:65123 timeout 20 "$program" \
  >/dev/null 2>"$work/gone.err" || code=$?
if [[ $code != 1 ]] || ! grep -qF 'the display ":65123" named in DISPLAY cannot be reached' "$work/gone.err"; then
  echo "e2e: DISPLAY naming no server: exit $code, stderr:"; cat "$work/gone.err"; status=1
fi

start_x 1024x768
trap 'rm -rf "$work"; stop_x' EXIT

# running PID: the process lives (a zombie waiting for init does not)
running() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null) && [[ $state != Z* ]]
}

# run_failing NAME EXPECTED [RUNNER...]: the game in $work/NAME (given
# game_args) must show a box, print EXPECTED on stderr and end with 1 once
# the box is closed.
game_args=()
run_failing() {
  local name=$1 expected=$2
  shift 2
  "$@" "$work/$name/morvelan" "${game_args[@]}" >/dev/null 2>"$work/$name.err" &
  local pid=$! id=""
  # xdotool does not match the box's name (SDL sets it as UTF-8 text).
  for _ in $(seq 200); do
    # Windows come and go while the tree is read: a failed read is tried again.
    id=$(xwininfo -root -tree 2>/dev/null | awk '/"Error": / && !f {print $1; f = 1}') || true
    [[ -n "$id" ]] && break
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  if [[ -z "$id" ]]; then
    echo "e2e: $name: no message box"; cat "$work/$name.err"; kill $pid 2>/dev/null || true
    status=1
    return
  fi
  if [[ -n ${CLOSE_BY:-} ]]; then
    # SDL shows the box from a child process of the game's.
    local box
    box=$(pgrep -P $pid || true)
    if [[ $CLOSE_BY == TERM ]]; then
      # To its process group, as a terminal's Ctrl+C or a session's end.
      kill -TERM -- "-$pid"
    else
      # To the game alone, as `kill` or a desktop's process list does.
      kill -TERM $pid
    fi
    expect_exit $pid 143 "$name: kill with the box up" "$work/$name.err" ||
      { status=1; kill -KILL -- "-$pid" 2>/dev/null || true; }
    for _ in $(seq 100); do
      if ! xwininfo -root -tree 2>/dev/null | grep -q '"Error": '; then
        local left=""
        for _ in $(seq 50); do
          left=""
          for child in $box; do running "$child" && left+=" $child"; done
          [[ -z $left ]] && return 0
          sleep 0.1
        done
        echo "e2e: $name: the box's process$left outlived the game"
        kill -KILL $left
        status=1
        return 0
      fi
      sleep 0.1
    done
    echo "e2e: $name: the box outlived the kill"; status=1
    kill -KILL $box 2>/dev/null || true
    return
  fi
  focus_window "$id"
  press Return
  expect_exit $pid 1 "$name: closing the box" "$work/$name.err" || { status=1; kill $pid 2>/dev/null || true; }
  grep -qF "$expected" "$work/$name.err" ||
    { echo "e2e: $name: stderr lacks '$expected':"; cat "$work/$name.err"; status=1; }
}

copy_game "$work/nolayout"
rm "$work/nolayout/layout.ini"
run_failing nolayout "layout.ini: missing"
# Killed while its box is up (the player may never see it): it ends.
CLOSE_BY=TERM run_failing nolayout "layout.ini: missing" setsid
# Killed alone, not with its group: the box's process goes with it.
CLOSE_BY=TERM_GAME run_failing nolayout "layout.ini: missing"

# The same from --skin: a skin that does not load, wherever it is.
copy_game "$work/skinarg"
mkdir "$work/emptyskin"
game_args=(--skin "$work/emptyskin")
run_failing skinarg "layout.ini: missing"
grep -qF "Looked in: $work/emptyskin" "$work/skinarg.err" ||
  { echo "e2e: --skin: stderr does not name the skin's folder:"; cat "$work/skinarg.err"; status=1; }
game_args=()

copy_game "$work/nobitmap"
rm "$work/nobitmap/Skin/t.bmp"
run_failing nobitmap "Skin/t.bmp: missing"

copy_game "$work/broken"
printf '\x40\x00' | dd of="$work/broken/Skin/t.bmp" bs=1 seek=28 conv=notrunc status=none
run_failing broken "Skin/t.bmp: not a bitmap (bit count 64)"

# Root reads any folder: the game then runs as nobody.
copy_game "$work/unreadable"
chmod -R a+rX "$work/unreadable"
chmod 000 "$work/unreadable/Skin"
as=()
if [[ $(id -u) == 0 ]]; then
  mkdir -m 777 "$work/home"
  as=(env HOME="$work/home" setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
run_failing unreadable "Skin/title.bmp: cannot be read (permission denied)" "${as[@]}"

((status == 0)) && echo "e2e: no display, unreachable DISPLAY, missing layout (also from --skin), missing and broken bitmap, unreadable folder: each said and ended 1"
exit $status
