#!/usr/bin/env bash
# A message to an X window that is gone ends nothing; other X errors still
# end the program as Xlib's handler does.
# gone_window.sh CHECK
set -euo pipefail
check=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
need_tools Xvfb openbox xprop
start_x 800x600
status=0
code=0
"$check" send >/dev/null 2>&1 || code=$?
((code == 0)) || { echo "e2e: a message to a missing window ended the program ($code)"; status=1; }
code=0
"$check" map >/dev/null 2>&1 || code=$?
((code == 1)) || { echo "e2e: another X error did not end the program as before ($code)"; status=1; }
((status == 0)) && echo "e2e: a message to a gone window is let pass, other errors are not"
exit $status
