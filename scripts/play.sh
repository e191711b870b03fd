#!/usr/bin/env bash
# play.sh: installs what is missing, builds the game and opens it in a window at the splash.
# Extra arguments go to the game (squadstrike --help lists them).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/scripts/deps.sh"
squad_install_deps

build="${SQUAD_PLAY_BUILD_DIR:-$here/build-play}"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSQUAD_BUILD_TESTS=OFF -DSQUAD_BUILD_BENCH=OFF
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target squadstrike
exec "$build/app/squadstrike" "$@"
