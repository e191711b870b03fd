#!/usr/bin/env bash
# lint.sh: the project's own C++ against its format (.clang-format) and its static checks
# (.clang-tidy). Either finding fails the run.
#
#   scripts/lint.sh [BUILD_DIR] [BASE]
#
# Format: every tracked .cpp and .h file must read exactly as clang-format writes it.
# Tidy: the game's sources (not the tests, benchmarks or fuzzers), with the compile commands of
# BUILD_DIR (default build/, configured already); with BASE, a git revision, only the sources
# changed since it. Fix a format finding with: clang-format -i FILE
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
base="${2:-}"
cd "$here"
source "$here/scripts/deps.sh"
squad_install_deps clang-format clang-tidy
for tool in clang-format clang-tidy; do
  command -v "$tool" >/dev/null || { echo "lint.sh: $tool is missing (apt-get install $tool)" >&2; exit 2; }
done
[ -f "$build/compile_commands.json" ] || { echo "lint.sh: $build/compile_commands.json is missing: configure the build first" >&2; exit 2; }

status=0
mapfile -t all < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run --Werror "${all[@]}" 2>/tmp/lint_format.$$; then
  grep -o '^[^:]*:[0-9]*' /tmp/lint_format.$$ | sort -u -t: -k1,1 | sed 's/^/lint.sh: not formatted: /' >&2
  status=1
fi
rm -f /tmp/lint_format.$$

if [ -n "$base" ]; then
  mapfile -t sources < <(git diff --name-only --diff-filter=d "$base" -- '*.cpp' | grep -v '^\(tests\|bench\|fuzz\)/' || true)
else
  mapfile -t sources < <(git ls-files '*.cpp' | grep -v '^\(tests\|bench\|fuzz\)/')
fi
# The browser build's own sources need emscripten's headers, which the native compile commands
# lack; they are compiled with the same warnings as errors by scripts/web.sh.
mapfile -t sources < <(printf '%s\n' "${sources[@]}" | while read -r f; do
  [ -n "$f" ] && ! grep -q '#include <emscripten.h>' "$f" && echo "$f"; done)
if [ "${#sources[@]}" -gt 0 ]; then
  jobs="$(nproc 2>/dev/null || echo 2)"
  if ! printf '%s\n' "${sources[@]}" | xargs -P "$jobs" -n 4 clang-tidy -p "$build" --quiet >/tmp/lint_tidy.$$ 2>&1; then
    grep -E 'error:|warning:' /tmp/lint_tidy.$$ | sort -u >&2 || cat /tmp/lint_tidy.$$ >&2
    status=1
  fi
  rm -f /tmp/lint_tidy.$$
fi
[ "$status" -eq 0 ] && echo "lint: ${#all[@]} files formatted, ${#sources[@]} sources tidy"
exit "$status"
