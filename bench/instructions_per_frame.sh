#!/usr/bin/env bash
# instructions_per_frame.sh: instructions one mission frame costs, counted by callgrind, so the
# figure is the same on any machine and under any load.
#
#   bench/instructions_per_frame.sh [BUILD_DIR] [LEVEL] [SHORT] [LONG]
#
# Runs the headless game twice over the same mission (LEVEL, default 30, every soldier acting,
# the briefing skipped, a 60-frame warm-up), once SHORT more frames (default 200) and once LONG
# (default 1400). Start-up, scene building and shut-down cost the same in both runs, so
# (long total - short total) / (LONG - SHORT) is what a frame of play costs.
set -euo pipefail

build=${1:-build}
level=${2:-30}
short=${3:-200}
long=${4:-1400}
game="$build/app/squadstrike"
if [[ ! -x $game ]]; then
    echo "instructions_per_frame: no game at $game (build it first)" >&2
    exit 2
fi
if ! [[ $level =~ ^[0-9]+$ && $short =~ ^[0-9]+$ && $long =~ ^[0-9]+$ ]] || ((level < 1 || level > 30 || long <= short)); then
    echo "instructions_per_frame: want LEVEL 1..30 and whole frame counts SHORT < LONG" >&2
    exit 2
fi
command -v valgrind >/dev/null || { echo "instructions_per_frame: valgrind is not installed" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Prints the instructions one run of the mission takes with `frames` frames of play.
count() {
    local frames=$1 script="$work/mission_$1.scenario"
    cat >"$script" <<SCRIPT
set UnlockedLevel $level
set Level $level
frames 2
wait 2.25
press skipbtn
frames 60
frames $frames
expect-scene "Game Play"
expect-timescale 1
SCRIPT
    valgrind --tool=callgrind --callgrind-out-file="$work/callgrind_$frames.out" \
        "$game" --headless --script "$script" --scene "Game Play" >"$work/run_$frames.log" 2>"$work/valgrind_$frames.log" || {
        echo "instructions_per_frame: the run of $frames frames failed:" >&2
        tail -n 3 "$work/run_$frames.log" >&2
        exit 1
    }
    # "==PID== Collected : N"
    sed -n 's/^==[0-9]*== Collected : \([0-9]*\)$/\1/p' "$work/valgrind_$frames.log"
}

a=$(count "$short")
b=$(count "$long")
echo "level $level: $a instructions for $short frames, $b for $long"
echo "instructions per frame: $(((b - a) / (long - short)))"
