#!/usr/bin/env bash
# morvelan --check-skin as a skin maker runs it: no window (no display at
# all here), the problems one a line, the summary, and the exit code.
set -euo pipefail
game=$1
manpage=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$(dirname "$game")

fail() { echo "FAIL: $*" >&2; exit 1; }

out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$game" --check-skin "$data") || fail "the built skin: exit $?: $out"
[[ $out == "no problems: the skin loads" ]] || fail "the built skin: $out"

mkdir "$work/skin"
cp -r "$data/Skin" "$work/skin/"
# [store] loses its height, [board] gains an unknown key.
sed -e '/^\[store\]/,$ {/^height=/d}' -e 's/^\[board\]\r$/[board]\r\nshade=1\r/' \
  "$data/layout.ini" > "$work/skin/layout.ini"
set +e
out=$(cd "$work" && env -u DISPLAY "$game" --check-skin skin)
code=$?
set -e
[[ $code == 1 ]] || fail "a broken skin: exit $code: $out"
shade=$(grep -n '^shade=1' "$work/skin/layout.ini" | cut -d: -f1)
store=$(grep -n '^\[store\]' "$work/skin/layout.ini" | cut -d: -f1)
expected="layout.ini:$shade: unknown key \"shade\" in [board]
layout.ini:$store: [store] height is missing
2 problems, 1 of them keeping the skin from loading"
[[ $out == "$expected" ]] || fail "a broken skin: got
$out"

set +e
err=$("$game" --check-skin 2>&1 >/dev/null)
code=$?
set -e
[[ $code == 2 && $err == *"--check-skin needs a folder"* ]] || fail "no folder: exit $code: $err"

"$game" --help | grep -q -- "--check-skin DIR" || fail "--help does not name --check-skin"
"$game" --help | grep -q -- "--watch-skin" || fail "--help does not name --watch-skin"
grep -q 'check\\-skin' "$manpage" || fail "the man page does not name --check-skin"
grep -q 'skins.md' "$manpage" || fail "the man page does not point to the guide"
echo "check-skin: ok"
