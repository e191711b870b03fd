#!/usr/bin/env bash
# gles.sh [BUILD_DIR]: the game built for OpenGL ES 3.0, the GL the browser's WebGL2 offers, and
# played on this machine through Mesa's GLES: the offscreen window tests and the backend's GL
# tests, in BUILD_DIR (default build-es3/). Then compare its screenshots with the desktop build's:
#   tools/compare_screenshots.py build/tests/window/tour_1280x720/menu.png BUILD_DIR/tests/window/tour_1280x720/menu.png
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/scripts/deps.sh"
squad_install_deps libgles-dev  # GLES3/gl3.h and libGLESv2

build="$(realpath -m "${1:-$here/build-es3}")"
jobs="${SQUAD_JOBS:-$(nproc 2>/dev/null || echo 2)}"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSQUAD_WERROR=ON -DSQUAD_GL=es3 \
  -DSQUAD_BUILD_BENCH=OFF >/dev/null
# Only the game and the backend's tests: nothing else depends on the GL flavour.
cmake --build "$build" -j "$jobs" --target squadstrike sdl_tests
ctest --test-dir "$build" --output-on-failure -j "$jobs" -L window
ctest --test-dir "$build" --output-on-failure -j "$jobs" -R '^sdl_tests\.'
