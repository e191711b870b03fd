#!/usr/bin/env bash
# web_test.sh: the browser build's tests. Builds the site (scripts/web.sh --build-only), serves it
# on a free loopback port with the bundled scenarios beside it, and plays it in headless Chromium
# (Debian's) driven by playwright-core from npm: tests/web/browser_test.js. Needs the native game
# too (for the seeded save): SQUAD_BUILD_DIR (default build/) must hold app/squadstrike, as
# scripts/test.sh leaves it.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/scripts/deps.sh"
# Node and npm may come from elsewhere than Debian (its npm package conflicts with other Nodes).
node_packages=()
command -v node >/dev/null || node_packages+=(nodejs)
command -v npm >/dev/null || node_packages+=(npm)
squad_install_deps chromium python3 "${node_packages[@]}"

cache="$(realpath -m "${SQUAD_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/squadstrike-web}")"
native="$(realpath -m "${SQUAD_BUILD_DIR:-$here/build}")/app/squadstrike"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

if [ ! -x "$native" ]; then
  echo "web_test: no native game at $native; run scripts/test.sh first" >&2
  exit 2
fi

# playwright-core, pinned by tests/web/package-lock.json, installed into the cache.
node_dir="$cache/node"
mkdir -p "$node_dir"
if ! cmp -s "$here/tests/web/package-lock.json" "$node_dir/package-lock.json" ||
  [ ! -d "$node_dir/node_modules/playwright-core" ]; then
  cp "$here/tests/web/package.json" "$here/tests/web/package-lock.json" "$node_dir/"
  (cd "$node_dir" && npm ci --silent --no-audit --no-fund)
fi

site="$work/site"
bash "$here/scripts/web.sh" --build-only "$site"
mkdir -p "$site/scenarios"
cp "$here"/scenarios/*.scenario "$site/scenarios/"

# A save with coins and three levels open, made by the native game, for the reload case.
printf 'frames 1\nset TotalEarning 5000\nset UnlockedLevel 3\nframes 2\n' >"$work/seed.scenario"
"$native" --headless --save "$work/seed.db" --script "$work/seed.scenario" >/dev/null

python3 "$here/tools/serve_web.py" "$site" 0 >"$work/serve.log" 2>&1 &
server_pid=$!
url=""
for _ in $(seq 1 100); do
  url="$(sed -n 's/^Squad Strike: //p' "$work/serve.log")"
  [ -n "$url" ] && break
  sleep 0.1
done
if [ -z "$url" ]; then
  echo "web_test: the site server did not start: $(cat "$work/serve.log")" >&2
  exit 2
fi

echo "web_test: playing $url in $(command -v chromium)"
CHROMIUM="$(command -v chromium)" NODE_PATH="$node_dir/node_modules" node "$here/tests/web/browser_test.js" "$url" "$work/seed.db"
