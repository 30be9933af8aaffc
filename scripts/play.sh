#!/usr/bin/env bash
# Builds the game (optimised) and starts it from the build folder, where
# its skin, sounds and music are placed.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/build.sh" "$here/build" -DCMAKE_BUILD_TYPE=Release -DMORVELAN_TESTS=OFF
exec "$here/build/morvelan" "$@"
