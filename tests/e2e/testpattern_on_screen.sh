#!/usr/bin/env bash
# The test pattern, presented through the game's display on a real X
# server, reads back from the screen: windowed one to one, full-screen
# scaled to fit with black bars and the screen's own mode untouched.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
need_tools Xvfb openbox xdotool xprop import convert xdpyinfo
work=$(mktemp -d)

start_x 1280x800
mode_before=$(xdpyinfo 2>/dev/null | grep dimensions || true)

check() {  # check MODE ARGS...
  local mode=$1; shift
  "$program" --frames 0 "$@" >"$work/out" 2>"$work/err" &
  local pid=$!
  wait_for_line "$work/out" ready || { cat "$work/err"; kill $pid; return 1; }
  sleep 0.5  # a few more frames: the first may still be on its way
  local status=0
  if [[ $mode == windowed ]]; then
    local id
    id=$(xdotool search --sync --name '^Morvelan$' | head -n1)
    import -window "$id" "$work/shot.png"
    [[ $(identify -format '%wx%h' "$work/shot.png") == 800x600 ]] ||
      { echo "e2e: window is $(identify -format '%wx%h' "$work/shot.png")"; status=1; }
    expect_pixel "$work/shot.png" 50 150 255,255,255 "white bar" || status=1
    expect_pixel "$work/shot.png" 150 150 255,255,0 "yellow bar" || status=1
    expect_pixel "$work/shot.png" 350 150 0,255,0 "green bar" || status=1
    expect_pixel "$work/shot.png" 550 150 255,0,0 "red bar" || status=1
    expect_pixel "$work/shot.png" 650 150 0,0,255 "blue bar" || status=1
    expect_pixel "$work/shot.png" 1 450 0,0,0 "dark end of the ramp" || status=1
    expect_pixel "$work/shot.png" 0 300 255,255,255 "left border" || status=1
    expect_pixel "$work/shot.png" 799 599 255,255,255 "corner" || status=1
  else
    import -window root "$work/shot.png"
    # 800 x 600 fitted into 1280 x 800: 1067 x 800, bars of 106 pixels.
    expect_pixel "$work/shot.png" 50 400 0,0,0 "left bar" || status=1
    expect_pixel "$work/shot.png" 1230 400 0,0,0 "right bar" || status=1
    expect_pixel "$work/shot.png" 200 200 255,255,255 "white bar, scaled" || status=1
    expect_pixel "$work/shot.png" 890 200 255,0,0 "red bar, scaled" || status=1
    expect_pixel "$work/shot.png" 1100 200 0,0,0 "black bar, scaled" || status=1
  fi
  kill $pid 2>/dev/null; wait $pid 2>/dev/null || true
  return $status
}

check windowed
check fullscreen --fullscreen 32
check fullscreen --fullscreen 24
[[ "$(xdpyinfo 2>/dev/null | grep dimensions || true)" == "$mode_before" ]] ||
  { echo "e2e: the screen's mode changed"; exit 1; }
rm -rf "$work"
echo "e2e: test pattern seen windowed and full-screen at 32 and 24 bpp"
