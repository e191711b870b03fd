#!/usr/bin/env bash
# fuzz.sh [SECONDS] [BUILD_DIR]: builds the libFuzzer targets with clang under AddressSanitizer
# and UndefinedBehaviorSanitizer, and runs each for SECONDS (default 60) on its seed corpus.
# Prints executions and coverage per target; exits non-zero on the first crash, leak or hang.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/scripts/deps.sh"
squad_install_deps "${squad_fuzz_packages[@]}"

seconds="${1:-60}"
build="${2:-$here/build-fuzz}"
jobs="${SQUAD_JOBS:-$(nproc 2>/dev/null || echo 2)}"
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSQUAD_FUZZ=ON \
  -DSQUAD_SANITIZE=ON -DSQUAD_BUILD_TESTS=OFF -DSQUAD_BUILD_BENCH=OFF >/dev/null
targets=(fuzz_script_reader fuzz_command_line fuzz_save_loader fuzz_font_loader)
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

seeds_of() {
  case "$1" in
    fuzz_script_reader) echo "$here/scenarios" ;;
    fuzz_command_line) echo "$here/fuzz/corpus/command_line" ;;
    fuzz_save_loader) echo "$here/fuzz/corpus/save" ;;
    fuzz_font_loader)
      # The game's own faces, without the licence files beside them.
      mkdir -p "$build/fuzz-work/font-seeds"
      cp "$here"/assets/fonts/*.ttf "$here"/assets/fonts/*.otf "$build/fuzz-work/font-seeds/"
      echo "$build/fuzz-work/font-seeds"
      ;;
  esac
}

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# The save loader writes a file per input; in memory that costs no disk syncs.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
status=0
for t in "${targets[@]}"; do
  work="$build/fuzz-work/$t"
  rm -rf "$work" && mkdir -p "$work/corpus"
  # The first folder is the working corpus (new inputs go there); the seeds are only read.
  if ! "$build/fuzz/$t" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$work/" "$work/corpus" "$(seeds_of "$t")" >"$work/log" 2>&1; then
    echo "$t: FOUND A FAULT; input and log in $work/"
    tail -n 40 "$work/log"
    status=1
    continue
  fi
  execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log")"
  last="$(grep -E '^#[0-9]+' "$work/log" | tail -n 1)"
  cov="$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")"
  ft="$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")"
  corpus="$(sed -n 's/.* corp: \([0-9]*\/[0-9a-zA-Z]*\).*/\1/p' <<<"$last")"
  echo "$t: $execs runs in $seconds s, coverage $cov edges, $ft features, corpus $corpus, no fault"
done
exit "$status"
