#!/usr/bin/env bash
# The arrows point down: a folder of src/ includes only the folders built
# before it (src/CMakeLists.txt lists them bottom-up) and itself, and only
# src/platform/ includes SDL. Prints every include that breaks this.
# check_layers.sh SRC_DIR
set -euo pipefail
src=$1
mapfile -t folders < <(sed -n '/^set(MORVELAN_SUBSYSTEMS/,/^)/p' "$src/CMakeLists.txt" |
  sed '1d;$d' | tr -d ' ')
((${#folders[@]} > 0)) || { echo "layers: no folders listed in $src/CMakeLists.txt"; exit 1; }

# folder_of PATH: the listed folder PATH (relative to src) lies in, the
# longest that matches; empty when none does.
folder_of() {
  local path=$1 best=""
  for f in "${folders[@]}"; do
    if [[ $path == "$f"/* && ${#f} -gt ${#best} ]]; then best=$f; fi
  done
  printf '%s' "$best"
}

status=0
for ((i = 0; i < ${#folders[@]}; ++i)); do
  folder=${folders[i]}
  [[ -d $src/$folder ]] || continue
  allowed=" ${folders[*]:0:i+1} "
  while IFS= read -r file; do
    rel=${file#"$src/"}
    [[ $(folder_of "$rel") == "$folder" ]] || continue  # a deeper folder's file
    while IFS=: read -r line text; do
      target=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"$text")
      owner=$(folder_of "$target")
      [[ -n $owner ]] || continue
      if [[ $allowed != *" $owner "* ]]; then
        echo "layers: $rel:$line includes $target, of $owner, which is built above $folder"
        status=1
      fi
    done < <(grep -nE '^#include "' "$file" || true)
    if [[ $folder != platform/* ]] && grep -nE '^#include <SDL' "$file" >/dev/null; then
      echo "layers: $rel includes SDL, which only src/platform/ may"
      status=1
    fi
  done < <(find "$src/$folder" -type f \( -name '*.h' -o -name '*.cpp' \))
done
((status == 0)) && echo "layers: ${#folders[@]} folders, every include points down"
exit $status
