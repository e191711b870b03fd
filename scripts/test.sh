#!/usr/bin/env bash
# test.sh: installs what is missing, builds with warnings as errors, runs the whole test suite.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/scripts/deps.sh"
squad_install_deps

build="${SQUAD_BUILD_DIR:-$here/build}"
jobs="${SQUAD_JOBS:-$(nproc 2>/dev/null || echo 2)}"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSQUAD_WERROR=ON
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs"
