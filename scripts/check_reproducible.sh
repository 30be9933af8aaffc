#!/usr/bin/env bash
# check_reproducible.sh: builds the Debian packages twice through
# scripts/package.sh, one build after the other (so at different times),
# in two folders of different names and depths, under another time zone,
# locale and umask, and fails unless every .deb of the one build is
# byte-identical to its namesake of the other. The dates in the packages
# come from debian/changelog (SOURCE_DATE_EPOCH), the paths of the build
# are mapped away by the compiler.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup.sh" package
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
first=$work/a
second=$work/elsewhere/deeper/b

# Both builds from one copy of the tree, so an edit meanwhile cannot count.
tree=$work/tree
bash "$here/scripts/copy_tree.sh" "$tree"
MORVELAN_NO_SETUP=1 bash "$tree/scripts/package.sh" "$first" >"$work/first.log"
(umask 002 && TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 MORVELAN_NO_SETUP=1 \
  bash "$tree/scripts/package.sh" "$second" >"$work/second.log")

status=0
count=0
for deb in "$first"/*.deb; do
  name=$(basename "$deb")
  if ! cmp -s "$deb" "$second/$name"; then
    echo "reproducible: $name differs between $first and $second" >&2
    if command -v diffoscope >/dev/null; then diffoscope "$deb" "$second/$name" | head -n 60 >&2 || true; fi
    status=1
  fi
  count=$((count + 1))
  echo "reproducible: $(sha256sum "$deb" | cut -c1-16)  $name"
done
((count > 0)) || { echo "reproducible: no package was built" >&2; exit 1; }
((status == 0)) && echo "reproducible: $count packages byte-identical from two builds"
exit $status
