#!/usr/bin/env bash
# sanitize.sh [BUILD_DIR]: the whole suite once in the AddressSanitizer + UndefinedBehaviorSanitizer
# build, then the monkey there: SQUAD_MONKEY_EVENTS (default 100000) random events over four seeds.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/scripts/deps.sh"
squad_install_deps

build="${1:-$here/build-asan}"
jobs="${SQUAD_JOBS:-$(nproc 2>/dev/null || echo 2)}"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSQUAD_WERROR=ON -DSQUAD_SANITIZE=ON \
  -DSQUAD_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs"

# The window tests run the game under stdbuf, whose preload would come before the ASan runtime.
asan="abort_on_error=1:strict_string_checks=1:verify_asan_link_order=0"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# Every test once. Those that draw through Mesa (the SDL backend's tests, the bare backend's, the
# window and Xvfb scenarios, the window session's tests, the installed game's travel test, the
# executable's tests of the windowed game) check memory errors and undefined behaviour but not
# leaks: Mesa unloads its driver before the process ends, so what the driver keeps for the
# process's life is reported from an unknown module, which no suppression can name. Everything
# else checks leaks too.
drawn='^(sdl_tests\.|bare_window_tests\.|window\.|xvfb\.|window_session_tests\.|install\.|runner_tests\.Executable\..*Windowed)'
ASAN_OPTIONS="detect_leaks=1:$asan" ctest --test-dir "$build" --output-on-failure -j "$jobs" -E "$drawn"
ASAN_OPTIONS="detect_leaks=0:$asan" ctest --test-dir "$build" --output-on-failure -j "$jobs" -R "$drawn"
export ASAN_OPTIONS="detect_leaks=1:$asan"

events="${SQUAD_MONKEY_EVENTS:-100000}"
seeds=(1 2 3 4)
per=$(( (events + ${#seeds[@]} - 1) / ${#seeds[@]} ))
logs="$build/monkey"
mkdir -p "$logs"
pids=()
for s in "${seeds[@]}"; do
  "$build/app/squadstrike" --headless --monkey "$per" --seed "$s" >"$logs/seed_$s.log" 2>&1 &
  pids+=("$!")
done
status=0
for i in "${!seeds[@]}"; do
  s="${seeds[$i]}"
  if wait "${pids[$i]}"; then
    grep '^monkey:' "$logs/seed_$s.log"
  else
    echo "monkey seed $s: FOUND A FAULT (log: $logs/seed_$s.log)"
    tail -n 120 "$logs/seed_$s.log"
    status=1
  fi
done
exit "$status"
