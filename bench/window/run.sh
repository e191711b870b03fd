#!/usr/bin/env bash
# run.sh: the game's window against the bare window, in one run: time to the first presented
# frame, frames per second in the main menu at 1280 x 720, and peak resident memory; then frames
# per second in a level-30 mission with all its soldiers acting, and the world's draw calls; then
# level 30 on each map at each graphics setting: frames per second, the process's CPU time per
# frame and the world's draw calls, against the targets.
#
#   bench/window/run.sh [BUILD_DIR] [RUNS] [BASELINE_BUILD_DIR]
#
# The settings' targets are set against a baseline level-30 rate: BASELINE_BUILD_DIR's
# window_bench --mission 30 measured in this run (a build of the commit to compare with), or,
# without it, the 84 fps of docs/performance.md (the low end of 84 to 91 fps).
# Both draw into a real X window on Xvfb with Mesa's software renderer and two render threads
# (LP_NUM_THREADS=2); /usr/bin/time -v gives the peak memory. (The offscreen video driver is no
# good for this: it never makes the renderer finish a frame, so its frame rates are not real.)
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$here/build}"
runs="${2:-5}"
baseline_build="${3:-}"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" LP_NUM_THREADS=2
command -v Xvfb >/dev/null || { echo "run.sh: Xvfb is missing (apt-get install xvfb)" >&2; exit 2; }
for n in $(seq 90 120); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 1600x900x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=":$n"
  break
done
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${DISPLAY#:}" ] && break; sleep 0.1; done
for prog in bare_window window_bench; do
  [ -x "$build/bench/window/$prog" ] || { echo "run.sh: $build/bench/window/$prog is not built" >&2; exit 2; }
done
if [ -n "$baseline_build" ] && [ ! -x "$baseline_build/bench/window/window_bench" ]; then
  echo "run.sh: $baseline_build/bench/window/window_bench is not built" >&2
  exit 2
fi
[ -x /usr/bin/time ] || { echo "run.sh: /usr/bin/time is missing (apt-get install time)" >&2; exit 2; }

measure() {  # prog -> "first_ms fps peak_kb"
  local prog="$1" out mem
  out="$(/usr/bin/time -v -o /tmp/window_bench_time.$$ "$build/bench/window/$prog" --size 1280x720 --frames 720 \
          --since-ns "$(date +%s%N)")"
  mem="$(awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}' /tmp/window_bench_time.$$)"
  rm -f /tmp/window_bench_time.$$
  local first fps
  first="$(sed -n 's/.*first_frame_ms=\([0-9.]*\).*/\1/p' <<<"$out")"
  fps="$(sed -n 's/.*fps=\([0-9.]*\).*/\1/p' <<<"$out")"
  echo "$first $fps $mem"
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

declare -A first fps mem
for prog in bare_window window_bench; do
  : >"/tmp/wb_$prog.$$"
  for ((i = 0; i < runs; i++)); do measure "$prog" >>"/tmp/wb_$prog.$$"; done
  first[$prog]="$(awk '{print $1}' "/tmp/wb_$prog.$$" | median)"
  fps[$prog]="$(awk '{print $2}' "/tmp/wb_$prog.$$" | median)"
  mem[$prog]="$(awk '{print $3}' "/tmp/wb_$prog.$$" | median)"
  rm -f "/tmp/wb_$prog.$$"
done

printf '%-14s %16s %14s %14s\n' "" "first frame ms" "menu fps" "peak RSS KiB"
for prog in bare_window window_bench; do
  printf '%-14s %16s %14s %14s\n' "$prog" "${first[$prog]}" "${fps[$prog]}" "${mem[$prog]}"
done
awk -v f1="${first[bare_window]}" -v f2="${first[window_bench]}" -v r1="${fps[bare_window]}" \
    -v r2="${fps[window_bench]}" -v m1="${mem[bare_window]}" -v m2="${mem[window_bench]}" 'BEGIN {
  printf "ratios (game / bare): first frame %.2f (target <= 1.5), fps %.2f (target >= 0.8), memory %.2f (target <= 1.3)\n",
         f2 / f1, r2 / r1, m2 / m1 }'

# The level-30 mission against the same bare window.
: >"/tmp/wb_mission.$$"
for ((i = 0; i < runs; i++)); do
  "$build/bench/window/window_bench" --size 1280x720 --frames 720 --mission 30 >>"/tmp/wb_mission.$$"
done
mission_fps="$(sed -n 's/^window_bench_mission .*fps=\([0-9.]*\).*/\1/p' "/tmp/wb_mission.$$" | median)"
mission_calls="$(sed -n 's/.*draw_calls_mean=\([0-9.]*\).*/\1/p' "/tmp/wb_mission.$$" | median)"
rm -f "/tmp/wb_mission.$$"
awk -v r1="${fps[bare_window]}" -v r2="$mission_fps" -v calls="$mission_calls" 'BEGIN {
  printf "level 30 mission: %.1f fps (target >= 60), %.2f x the bare window (target >= 0.5), %s world draw calls a frame\n",
         r2, r2 / r1, calls }'

# Level 30 on each map at each setting. One line each, the medians of the runs:
#   window_bench_mission map=NAME graphics=SETTING fps=FPS cpu_ms=MS draw_calls_mean=N
field() { sed -n "s/.*[ ]$1=\\([0-9.]*\\).*/\\1/p"; }
if [ -n "$baseline_build" ]; then
  : >"/tmp/wb_base.$$"
  for ((i = 0; i < runs; i++)); do
    "$baseline_build/bench/window/window_bench" --size 1280x720 --frames 720 --mission 30 >>"/tmp/wb_base.$$"
  done
  base_fps="$(grep '^window_bench_mission .*fps=' "/tmp/wb_base.$$" | field fps | median)"
  base_from="$baseline_build's level 30, measured in this run"
  rm -f "/tmp/wb_base.$$"
else
  base_fps=84
  base_from="docs/performance.md's level 30 (84 to 91 fps), not measured in this run"
fi
: >"/tmp/wb_settings.$$"
for map in compound village outpost; do
  for graphics in low medium high; do
    : >"/tmp/wb_one.$$"
    for ((i = 0; i < runs; i++)); do
      "$build/bench/window/window_bench" --size 1280x720 --frames 720 --mission 30 --map "$map" \
        --graphics "$graphics" >>"/tmp/wb_one.$$"
    done
    printf 'window_bench_mission map=%s graphics=%s fps=%s cpu_ms=%s draw_calls_mean=%s\n' "$map" "$graphics" \
      "$(field fps <"/tmp/wb_one.$$" | median)" "$(field cpu_ms <"/tmp/wb_one.$$" | median)" \
      "$(field draw_calls_mean <"/tmp/wb_one.$$" | median)" | tee -a "/tmp/wb_settings.$$"
  done
done
rm -f "/tmp/wb_one.$$"
echo "baseline: $base_fps fps, $base_from"
awk -v base="$base_fps" '
  { for (i = 2; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] }
    g = v["graphics"]; fps = v["fps"] + 0; calls = v["draw_calls_mean"] + 0
    if (!(g in worst) || fps < worst[g]) { worst[g] = fps; worstMap[g] = v["map"] }
    if (calls > most) { most = calls; mostAt = v["map"] " " g } }
  END {
    want["low"] = 1.3 * base; want["medium"] = base; want["high"] = 45
    how["low"] = sprintf("1.3 x %.1f", base); how["medium"] = sprintf("%.1f", base); how["high"] = "45"
    split("low medium high", order, " ")
    for (k = 1; k <= 3; ++k) {
      g = order[k]
      printf "%-6s slowest map %-8s %6.1f fps (target >= %s = %.1f): %s\n", g, worstMap[g], worst[g], how[g], want[g],
             (worst[g] >= want[g] ? "met" : "NOT MET")
    }
    printf "draw calls a frame, most on any map and setting: %.1f (%s) (target < 40): %s\n", most, mostAt,
           (most < 40 ? "met" : "NOT MET")
  }' "/tmp/wb_settings.$$"
rm -f "/tmp/wb_settings.$$"
