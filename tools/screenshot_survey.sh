#!/usr/bin/env bash
# screenshot_survey.sh [BUILD_DIR] [OUT_DIR]: every screen and panel, and levels 1, 2 and 30 in
# play, at 1280 x 720, 2340 x 1080, 1024 x 768 and 800 x 480, each with the smart banner, the
# standard one and none, drawn offscreen by scenarios/window/survey.scenario into
# OUT_DIR/WxH_BANNER/ (default build/survey/), for a look at each size a player has.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
out=$(realpath -m "${2:-$build/survey}")

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DSQUAD_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j4 --target squadstrike

# The stored banner choice the menus show: 0 a smart banner, 1 a standard one, 3 none.
banners=("smart 0" "standard 1" "none 3")
for size in 1280x720 2340x1080 1024x768 800x480; do
  for entry in "${banners[@]}"; do
    read -r name value <<<"$entry"
    dir=$out/${size}_$name
    mkdir -p "$dir"
    rm -f "$dir"/*.png
    script=$dir/survey.scenario
    { echo "set BannerValue $value"; cat "$root/scenarios/window/survey.scenario"; } >"$script"
    (cd "$dir" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$build/app/squadstrike" --size "$size" \
      --seed 7 --script "$script" >"$dir/run.log" 2>&1) || {
      echo "screenshot_survey: $size with the $name banner failed; see $dir/run.log" >&2
      exit 1
    }
    echo "screenshot_survey: $dir ($(ls "$dir"/*.png | wc -l) screenshots)"
  done
done
