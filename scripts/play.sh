#!/usr/bin/env bash
# play.sh: installs what is missing, builds the game and runs it.
# Until the windowed player lands this plays the bundled demo scenario headless.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/scripts/deps.sh"
squad_install_deps

build="${SQUAD_PLAY_BUILD_DIR:-$here/build-play}"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSQUAD_BUILD_TESTS=OFF -DSQUAD_BUILD_BENCH=OFF
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target squadstrike
exec "$build/app/squadstrike" --headless --script "$here/scenarios/demo.scenario" "$@"
