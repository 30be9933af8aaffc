# Sourced by the end-to-end checks that hand every frame the game shows to
# frame_check (the game's test-only frame tap). Needs $work, and the
# helpers of x_session.sh.

# start_checked_game GAME CHECKER WAY MISMATCHES [ARG...]: the checker on
# $work/tap, gated by $work/go, then the game presenting through WAY
# (surface|texture) with ARGs. Sets GAME_PID and CHECK_PID.
start_checked_game() {
  local game=$1 checker=$2 way=$3 mismatches=$4
  shift 4
  rm -f "$work/go" "$work/go.idle" "$work/tap"
  "$checker" "$work/tap" "$work/go" "$mismatches" >"$work/check.out" 2>&1 &
  CHECK_PID=$!
  wait_for_line "$work/check.out" listening || { kill $CHECK_PID; return 1; }
  MORVELAN_FRAME_TAP=$work/tap MORVELAN_FRAME_TAP_WAY=$way "$game" "$@" \
    >"$work/out" 2>"$work/err" &
  GAME_PID=$!
}

# quit_checked_game LABEL: pauses, exits with X, and fails unless the game
# ended with 0 and every frame the checker looked at was on the screen.
quit_checked_game() {
  local label=$1 status=0 check_status=0
  press p
  sleep 0.3
  press x
  if ! expect_exit $GAME_PID 0 "$label: the exit key" "$work/err"; then
    kill $GAME_PID 2>/dev/null || true
    status=1
  fi
  wait $CHECK_PID || check_status=$?
  cat "$work/check.out"
  ((check_status == 0)) || { echo "e2e: $label: the screen is not the frames composed"; status=1; }
  return $status
}
