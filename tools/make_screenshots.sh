#!/usr/bin/env bash
# make_screenshots.sh [BUILD_DIR]: the README's screenshots of the five scenes, drawn offscreen
# at 1920 x 1080 by scenarios/window/readme_screenshots.scenario into docs/screenshots/.
# Builds the game in BUILD_DIR (default build/) first when it is missing or out of date, so one
# command brings the pictures up to date with the look.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
shots=$root/docs/screenshots

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DSQUAD_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target squadstrike

mkdir -p "$shots"
cd "$shots"
rm -f splash.png menu.png shop.png levels.png mission.png results.png
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$build/app/squadstrike" --size 1920x1080 --seed 7 \
  --script "$root/scenarios/window/readme_screenshots.scenario"
for shot in splash menu shop levels mission results; do
  [ -s "$shot.png" ] || { echo "make_screenshots: $shot.png was not written" >&2; exit 1; }
done
echo "make_screenshots: docs/screenshots/{splash,menu,shop,levels,mission,results}.png"
