#!/usr/bin/env bash
# screenshot_survey.sh [BUILD_DIR] [OUT_DIR]: every screen and panel, and levels 1, 2 and 30 in
# play, drawn offscreen by scenarios/window/survey.scenario into OUT_DIR/WxH_BANNER/ (default
# build/survey/), for a look at each size a player has: 1280 x 720, 2340 x 1080, 1024 x 768 and
# 800 x 480 each with the smart banner, the standard one and none; and the browser's sizes
# with the smart banner: landscape phones at three device pixels per CSS px (2532 x 1170,
# 2220 x 1080), a tablet at two (2048 x 1536), and the phones' CSS sizes a small desktop window
# gives (844 x 390, 740 x 360). Four sizes run side by side.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
out=$(realpath -m "${2:-$build/survey}")

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DSQUAD_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j4 --target squadstrike

# The stored banner choice the menus show: 0 a smart banner, 1 a standard one, 3 none.
all_banners=("smart 0" "standard 1" "none 3")
# survey SIZE BANNER...: plays the survey at SIZE once per banner.
survey() {
  local size=$1 entry name value dir script
  shift
  for entry in "$@"; do
    read -r name value <<<"$entry"
    dir=$out/${size}_$name
    mkdir -p "$dir"
    rm -f "$dir"/*.png
    script=$dir/survey.scenario
    { echo "set BannerValue $value"; cat "$root/scenarios/window/survey.scenario"; } >"$script"
    (cd "$dir" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2 "$build/app/squadstrike" \
      --size "$size" --seed 7 --script "$script" >"$dir/run.log" 2>&1) || {
      echo "screenshot_survey: $size with the $name banner failed; see $dir/run.log" >&2
      return 1
    }
    echo "screenshot_survey: $dir ($(ls "$dir"/*.png | wc -l) screenshots)"
  done
}

# Four sizes at a time, as the builds run with -j4.
failed=0
running=0
start() {
  if [ "$running" -ge 4 ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  survey "$@" &
  running=$((running + 1))
}
for size in 1280x720 2340x1080 1024x768 800x480; do start "$size" "${all_banners[@]}"; done
for size in 2532x1170 2220x1080 2048x1536 844x390 740x360; do start "$size" "${all_banners[0]}"; done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
