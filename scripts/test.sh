#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test. Exits non-zero when any test fails.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir="$here/build-test"
bash "$here/scripts/setup.sh" test
# Warnings are errors here, as in CI.
bash "$here/scripts/build.sh" "$dir" -DCMAKE_BUILD_TYPE=Debug -DMORVELAN_SANITIZE=ON -DMORVELAN_BENCH=ON \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
jobs=$(nproc 2>/dev/null || echo 2)
cd "$dir"
ctest --output-on-failure -j "$jobs" "$@"
