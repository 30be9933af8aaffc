# Sourced by the end-to-end checks: a private Xvfb server for this test and
# helpers to read the screen back. Needs Xvfb, xdotool and ImageMagick.
# Sets DISPLAY; the server ends with the script.

need_tools() {  # need_tools TOOL...: the check is skipped (77) without one
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "e2e: $tool is missing"; exit 77; }
  done
}

start_x() {  # start_x WIDTHxHEIGHT
  local size=$1
  # The player's own settings, scores and window place stay out of the checks.
  X_HOME=$(mktemp -d)
  export XDG_CONFIG_HOME=$X_HOME/config XDG_DATA_HOME=$X_HOME/data XDG_STATE_HOME=$X_HOME/state
  X_FDFILE=$(mktemp)
  # -displayfd picks a free display number, so tests may run side by side.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$X_FDFILE" 2>/dev/null &
  XVFB_PID=$!
  trap 'stop_x' EXIT
  local deadline=$((SECONDS + 20))
  while ((SECONDS < deadline)); do
    [[ -s "$X_FDFILE" ]] && break
    sleep 0.05
  done
  [[ -s "$X_FDFILE" ]] || { echo "e2e: Xvfb did not start"; exit 1; }
  export DISPLAY=":$(head -n1 "$X_FDFILE")"
  # A player's desktop has a window manager, and full-screen is its job:
  # openbox stands in for it. On a busy machine it is slow to come, or gives
  # up on the young server: it gets 30 s and is started again if it ended.
  local wm_log=$X_HOME/openbox.log
  openbox --sm-disable >"$wm_log" 2>&1 &
  WM_PID=$!
  deadline=$((SECONDS + 30))
  while ((SECONDS < deadline)); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    if ! kill -0 "$WM_PID" 2>/dev/null; then
      openbox --sm-disable >>"$wm_log" 2>&1 &
      WM_PID=$!
    fi
    sleep 0.05
  done
  echo "e2e: the window manager did not start"
  cat "$wm_log"
  exit 1
}

stop_x() {
  kill ${WM_PID:-} 2>/dev/null || true
  kill ${XVFB_PID:-} 2>/dev/null || true
  wait 2>/dev/null || true
  rm -f "${X_FDFILE:-}"
  rm -rf "${X_HOME:-}"
}

# open_game_session WIDTHxHEIGHT: $work (removed at exit), the X server of
# start_x, $pid for the game (ended at exit while it runs) and $settings,
# the game's settings file in the session's own folders.
open_game_session() {
  work=$(mktemp -d)
  start_x "$1"
  pid=
  settings=$XDG_CONFIG_HOME/morvelan/settings.ini
  trap close_game_session EXIT
}
close_game_session() {
  [[ -n ${pid:-} ]] && kill "$pid" 2>/dev/null
  rm -rf "$work"
  stop_x
}

# pixel FILE X Y -> "r,g,b" of the screenshot FILE
pixel() {
  convert "$1" -format '%[fx:int(255*p{'"$2"','"$3"'}.r)],%[fx:int(255*p{'"$2"','"$3"'}.g)],%[fx:int(255*p{'"$2"','"$3"'}.b)]' info:
}

expect_pixel() {  # expect_pixel FILE X Y r,g,b WHAT
  local got
  got=$(pixel "$1" "$2" "$3")
  if [[ "$got" != "$4" ]]; then
    echo "e2e: $5: pixel ($2,$3) is $got, expected $4"
    return 1
  fi
}

# wait_for_line FILE TEXT: until the program printed TEXT (10 s at most)
wait_for_line() {
  for _ in $(seq 200); do
    grep -qx "$2" "$1" 2>/dev/null && return 0
    sleep 0.05
  done
  echo "e2e: the program never printed '$2'"
  return 1
}

# focus_window ID: gives the window the keyboard (there may be no window
# manager to do it). A window that is not yet mapped, or is being remapped,
# refuses; the checks that follow tell whether the keys arrive.
focus_window() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1" || true
}

# focus_game_window ERRFILE: waits (20 s) for the window titled Morvelan and
# focuses it. Sets GAME_WINDOW to its id; prints ERRFILE when no window came.
focus_game_window() {
  GAME_WINDOW=$(timeout 20 xdotool search --sync --name '^Morvelan$' | head -n1)
  [[ -n "$GAME_WINDOW" ]] || { echo "e2e: no Morvelan window"; cat "$1"; return 1; }
  focus_window "$GAME_WINDOW"
}

shot() {  # shot FILE: the game window's picture
  import -window "$GAME_WINDOW" "$1"
}

# until_pixel FILE X Y r,g,b WHAT: screenshots of the game window until the
# pixel shows (10 s). A shot that fails (the window is being remapped) is
# taken again; an older FILE never counts.
until_pixel() {
  rm -f "$1"
  for _ in $(seq 100); do
    shot "$1" 2>/dev/null && [[ $(pixel "$1" "$2" "$3") == "$4" ]] && return 0
    sleep 0.1
  done
  expect_pixel "$1" "$2" "$3" "$4" "$5"
}

press() { xdotool key --delay 60 "$@"; }

# expect_exit PID CODE WHAT ERRFILE: the program ends within 10 s with CODE;
# otherwise says so (printing ERRFILE) and answers 1.
expect_exit() {
  local pid=$1 expected=$2 what=$3 err=$4 code=0
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "e2e: $what did not end the game"
    return 1
  fi
  wait "$pid" || code=$?
  [[ $code == "$expected" ]] && return 0
  echo "e2e: $what: exit code $code"
  cat "$err"
  return 1
}
