#!/usr/bin/env bash
# build.sh <build dir> [cmake options...]: configures (once) and builds.
# Installs what building and playing need; a caller that needs more runs
# scripts/setup.sh with its own set first.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
bash "$here/scripts/setup.sh" play
# CMAKE_BUILD_PARALLEL_LEVEL limits the build's parallel jobs.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}
cmake -S "$here" -B "$dir" -G Ninja "$@" >/dev/null
cmake --build "$dir" -j "$jobs"
