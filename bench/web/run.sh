#!/usr/bin/env bash
# run.sh: the game in a browser against a bare SDL2 + WebGL2 page and against the desktop build,
# in one go, printing one table with the targets. A benchmark, not a test: nothing of it runs in
# CTest. See bench/web/README.md.
#
#   bench/web/run.sh [RUNS]
# Environment: SQUAD_BUILD_DIR (the native build, default build/ in the checkout; built when a
# program is missing), SQUAD_WEB_BUILD_DIR (default /tmp/squadstrike-webbench-build),
# SQUAD_BENCH_PORT (the first of three loopback ports, default 8331), SQUAD_BENCH_SECONDS
# (seconds each frame rate is counted over, default 5), SQUAD_BENCH_OUT (where the screenshots
# and the raw figures go, default /tmp/squadstrike-webbench), CHROMIUM (default /usr/bin/chromium),
# SQUAD_JOBS (default 4).
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
runs="${1:-5}"
native="$(realpath -m "${SQUAD_BUILD_DIR:-$here/build}")"
webbuild="$(realpath -m "${SQUAD_WEB_BUILD_DIR:-/tmp/squadstrike-webbench-build}")"
out="$(realpath -m "${SQUAD_BENCH_OUT:-/tmp/squadstrike-webbench}")"
port="${SQUAD_BENCH_PORT:-8331}"
seconds="${SQUAD_BENCH_SECONDS:-5}"
jobs="${SQUAD_JOBS:-4}"
chromium="${CHROMIUM:-/usr/bin/chromium}"
nodemods="${SQUAD_WEB_CACHE:-$HOME/.cache/squadstrike-web}/node/node_modules"

die() {
  echo "run.sh: $*" >&2
  exit 2
}
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || die "RUNS must be a whole number above 0 (got \"$runs\")"
[ -x "$chromium" ] || die "no Chromium at $chromium (set CHROMIUM)"
command -v node >/dev/null || die "node is missing (apt-get install nodejs)"
[ -d "$nodemods/playwright-core" ] || die "playwright-core is missing from $nodemods (npm install playwright-core there)"
command -v Xvfb >/dev/null || die "Xvfb is missing (apt-get install xvfb)"
mkdir -p "$out"
rm -rf "$out/screens"

# ---- the native build: the game (for the save and the buttons), the window benchmark, sim_bench
need=()
for prog in app/squadstrike bench/window/window_bench bench/window/bare_window bench/web/sim_bench; do
  [ -x "$native/$prog" ] || need+=("$(basename "$prog")")
done
if [ ${#need[@]} -gt 0 ]; then
  echo "run.sh: building ${need[*]} in $native" >&2
  [ -f "$native/CMakeCache.txt" ] || cmake -S "$here" -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$native" -j "$jobs" --target "${need[@]}" >/dev/null || die "the native build failed (cmake --build $native)"
fi

# ---- the browser build: the game's site, then the bare page and the simulation page
export NODE_PATH="/usr/share/nodejs" EM_FROZEN_CACHE=1
site="$out/site"
SQUAD_WEB_BUILD_DIR="$webbuild" SQUAD_JOBS="$jobs" bash "$here/scripts/web.sh" --build-only "$site" >"$out/web_build.log" 2>&1 ||
  die "scripts/web.sh --build-only failed (see $out/web_build.log)"
emcmake cmake -S "$here" -B "$webbuild" -DSQUAD_WEB_BENCH=ON >>"$out/web_build.log" 2>&1 &&
  cmake --build "$webbuild" -j "$jobs" --target bare_page sim_bench >>"$out/web_build.log" 2>&1 ||
  die "building the bare page and the simulation page failed (see $out/web_build.log)"
rm -rf "$out/bare" "$out/sim" && mkdir -p "$out/bare" "$out/sim"
cp "$webbuild"/bench/web/index.{html,js,wasm} "$out/bare/"
cp "$webbuild"/bench/web/sim.{js,wasm} "$out/sim/"
cp "$webbuild/bench/web/sim.html" "$out/sim/index.html"

# ---- the save with level 30 open, and where the taps go at the page's pixel size
rm -rf "$out/save" && mkdir -p "$out/save"
"$native/app/squadstrike" --headless --script "$here/bench/web/make_save.scenario" --save "$out/save/progress.db" \
  >"$out/save.log" 2>&1 || die "making the save failed (see $out/save.log)"
cp "$out/save/progress.db" "$out/save/buttons.db"
"$native/app/squadstrike" --headless --script "$here/bench/web/buttons.scenario" --save "$out/save/buttons.db" \
  --size 2532x1170 >"$out/buttons.txt" 2>&1 || die "finding the buttons failed (see $out/buttons.txt)"
rm -f "$out/save/buttons.db"*

# ---- the three sites, each on its own origin
servers=()
xvfb=""
cleanup() {
  local p
  for p in "${servers[@]}" $xvfb; do kill "$p" 2>/dev/null || true; done
}
trap cleanup EXIT
serve() {  # dir port
  python3 "$here/tools/serve_web.py" "$1" "$2" >"$out/serve_$2.log" 2>&1 &
  servers+=($!)
  local _
  for _ in $(seq 50); do
    grep -q "http://" "$out/serve_$2.log" 2>/dev/null && return 0
    kill -0 "${servers[-1]}" 2>/dev/null || break
    sleep 0.1
  done
  die "cannot serve $1 on port $2 ($(tail -n 1 "$out/serve_$2.log" 2>/dev/null); set SQUAD_BENCH_PORT)"
}
serve "$site" "$port"
serve "$out/bare" "$((port + 1))"
serve "$out/sim" "$((port + 2))"

# ---- the desktop build on llvmpipe at the page's pixel count, in an X window as bench/window does
for n in $(seq 90 120); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 2600x1300x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=":$n"
  break
done
[ -n "$xvfb" ] || die "no free X display number from :90 to :120 for Xvfb"
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${DISPLAY#:}" ] && break; sleep 0.1; done
median() { sort -n | awk '{a[NR]=$1} END {if (NR == 0) print 0; else print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
native_fps() {  # prog args... -> the median fps over RUNS runs
  local i line
  for ((i = 0; i < runs; i++)); do
    line="$(SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LP_NUM_THREADS="${LP_NUM_THREADS:-2}" timeout 300 "$@" | grep "fps=" | head -n 1)" ||
      die "$(basename "$1") failed or timed out"
    sed -n 's/.*fps=\([0-9.]*\).*/\1/p' <<<"$line"
  done | median
}
echo "run.sh: the desktop build at 2532 x 1170 on llvmpipe ..." >&2
n_bare="$(native_fps "$native/bench/window/bare_window" --size 2532x1170 --frames 600)"
n_menu="$(native_fps "$native/bench/window/window_bench" --size 2532x1170 --frames 600)"
# The world held to the pixels the page draws it at (kPhoneWorldPixelBudget), as in the browser.
n_mission="$(native_fps "$native/bench/window/window_bench" --size 2532x1170 --frames 300 --warmup 60 --mission 30 \
  --world-pixels 1400000)"
n_sim="$(for ((i = 0; i < runs; i++)); do
  "$native/bench/web/sim_bench" --frames 5000 --batches 5 | sed -n 's/.*median_ms_per_frame=\([0-9.]*\).*/\1/p'
done | median)"

# ---- the browser
echo "run.sh: the pages in Chromium on SwiftShader ..." >&2
base="http://127.0.0.1"
run_pages() {  # extra args -> JSON file
  NODE_PATH="$nodemods" CHROMIUM="$chromium" timeout 1200 node "$here/bench/web/bench.js" \
    --game "$base:$port/" --bare "$base:$((port + 1))/" --sim "$base:$((port + 2))/" \
    --buttons "$out/buttons.txt" --save "$out/save/progress.db" --out "$1" --runs "$runs" --seconds "$seconds" \
    --sim-frames 5000 --sim-batches 5 "${@:2}" >"$1/figures.json" || die "the browser run failed (see above)"
}
mkdir -p "$out/unpaced" "$out/paced"
run_pages "$out/unpaced"
run_pages "$out/paced" --paced

python3 - "$out" "$n_bare" "$n_menu" "$n_mission" "$n_sim" "$runs" <<'EOF'
import json, sys
out, n_bare, n_menu, n_mission, n_sim, runs = sys.argv[1], *map(float, sys.argv[2:6]), sys.argv[6]
u = json.load(open(f"{out}/unpaced/figures.json"))
p = json.load(open(f"{out}/paced/figures.json"))
mb = lambda b: f"{b / 1e6:.2f} MB"
median = lambda xs: sorted(xs)[len(xs) // 2]
g, b = u["bytes"]["game"], u["bytes"]["bare"]
ff = u["firstFrame"]
gf, pf = u["gameFps"], p["gameFps"]
rows = [
    ("first visit, the page's loads (gzip)", mb(g["page"]), mb(b["page"]), "<= 2.5 MB", g["page"] <= 2.5e6),
    ("first visit, with the offline copy", mb(g["page"] + g["worker"]), mb(b["page"] + b["worker"]), "<= 2.5 MB",
     g["page"] + g["worker"] <= 2.5e6),
    (f"first frame, median of {runs}", f"{ff['game']:.0f} ms", f"{ff['bare']:.0f} ms",
     f"<= 1.5 x bare ({ff['game'] / ff['bare']:.2f} x)", ff["game"] <= 1.5 * ff["bare"]),
    ("  of it, the game's files all loaded", f"{median([max(l.values()) for l in ff['gameLoads']]):.0f} ms", "", "", None),
    ("fps, main menu, unpaced", f"{gf['menu']:.0f}", f"{u['bareFps']['fps']:.0f}",
     f"{gf['menu'] / u['bareFps']['fps']:.2f} x bare", None),
    ("fps, level selection, unpaced", f"{gf['levels']:.0f}", "", "", None),
    ("fps, level-30 mission, unpaced", f"{gf['mission']:.0f}", "", f"{gf['mission'] / u['bareFps']['fps']:.3f} x bare", None),
    ("fps at 60 Hz: menu / levels / mission", f"{pf['menu']:.0f} / {pf['levels']:.0f} / {pf['mission']:.0f}",
     f"{p['bareFps']['fps']:.0f}", "holds 60", min(pf["menu"], pf["levels"], pf["mission"]) >= 57),
    ("desktop, llvmpipe, 2532x1170: menu / mission", f"{n_menu:.0f} / {n_mission:.0f}", f"{n_bare:.0f}",
     f"page / desktop: menu {gf['menu'] / n_menu:.2f}, mission {gf['mission'] / n_mission:.2f}", None),
    ("simulation step, level 30", f"{u['sim']['msPerFrame'] * 1000:.1f} us (page)", f"{n_sim * 1000:.1f} us (native)",
     f"page / native {u['sim']['msPerFrame'] / n_sim:.2f}", None),
]
print(f"{'2532 x 1170 px (844 x 390 CSS px at DPR 3)':46} {'game':>20} {'bare / native':>16}  target")
for name, game, bare, target, ok in rows:
    mark = "" if ok is None else ("  met" if ok else "  NOT MET")
    print(f"{name:46} {game:>20} {bare:>16}  {target}{mark}")
for run, figures in (("unpaced", gf), ("paced", pf)):
    if not all(figures["checks"].values()):
        print(f"warning: in the {run} run the taps did not get as far as expected: " + json.dumps(figures["checks"]))
print(f"canvas {gf['canvas'][0]} x {gf['canvas'][1]}; screenshots of each step (paced run) in {out}/paced/screens")
EOF
