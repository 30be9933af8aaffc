#!/usr/bin/env bash
# check_format.sh [--fix] [file...]: checks the C++ sources against the
# .clang-format beside them (with clang-format-14, the version the style
# was set for): every tracked .cpp and .h unless files are named. Prints
# each place that differs and fails when there is one. --fix formats the
# files in place instead.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
fix=0
if [[ ${1:-} == --fix ]]; then
  fix=1
  shift
fi
format=$(command -v clang-format-14 || true)
[[ -n $format ]] || { echo "format: clang-format-14 is missing (scripts/setup.sh test installs it)" >&2; exit 1; }

files=("$@")
if [[ ${#files[@]} -eq 0 ]]; then
  if git rev-parse --show-toplevel >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
  else
    mapfile -t files < <(find src tests tools fuzz bench -name '*.cpp' -o -name '*.h' | sort)
  fi
fi
if ((fix)); then
  printf '%s\0' "${files[@]}" | xargs -0 -r "$format" -i --style=file
  echo "format: ${#files[@]} files formatted"
  exit 0
fi

report=$(mktemp)
trap 'rm -f "$report"' EXIT
printf '%s\0' "${files[@]}" | xargs -0 -r "$format" --dry-run --style=file 2>"$report" ||
  { cat "$report" >&2; echo "format: clang-format failed" >&2; exit 1; }
places=$(grep -c ': warning: ' "$report" || true)
if ((places > 0)); then
  cat "$report"
  echo "format: $places places in $(grep ': warning: ' "$report" | cut -d: -f1 | sort -u | wc -l) of" \
    "${#files[@]} files differ; bash scripts/check_format.sh --fix formats them" >&2
  exit 1
fi
echo "format: ${#files[@]} files as .clang-format has them"
