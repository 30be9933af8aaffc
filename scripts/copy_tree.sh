#!/usr/bin/env bash
# copy_tree.sh DEST: copies what the project holds into DEST (made if
# need be): in a git checkout its tracked and unignored files, else the
# whole tree less build folders. A native Debian source package is its whole
# folder, so nothing else may come along.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dest=$1
mkdir -p "$dest"
if [[ $(git -C "$here" rev-parse --show-toplevel 2>/dev/null) == "$here" ]]; then
  (cd "$here" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [[ -e $f ]] && printf '%s\0' "$f"; done |
    tar --null -T - -cf - | tar -xf - -C "$dest")
else
  (cd "$here" && find . -mindepth 1 -maxdepth 1 ! -name 'build*' ! -name .git -print0 |
    xargs -0 -r cp -a -t "$dest")
fi
