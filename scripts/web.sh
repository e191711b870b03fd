#!/usr/bin/env bash
# web.sh: the game in a browser. Installs what is missing from Debian (emscripten, and what the
# libraries' sources need), builds SDL2, SDL2_mixer, SQLite, FreeType and Dear ImGui once into a cache
# outside the source tree, builds the game for WebGL2, and serves the site on 127.0.0.1 with
# its URL printed (open it on this machine; see the README for a phone).
#   scripts/web.sh                   build and serve (SQUAD_WEB_PORT, default 8080; 0: any free port)
#   scripts/web.sh --build-only DIR  build and leave the static site in DIR (index.html at its root)
# The cache is $SQUAD_WEB_CACHE (default ~/.cache/squadstrike-web); the game's build folder is
# $SQUAD_WEB_BUILD_DIR (default build-web/ in the checkout).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/scripts/deps.sh"

usage() {
  echo "usage: scripts/web.sh [--build-only DIR]" >&2
  exit 2
}
site=""
serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only)
      [ $# -ge 2 ] && [ -n "$2" ] || usage
      site="$2"
      serve=0
      shift 2
      ;;
    -h | --help) usage ;;
    *)
      echo "web.sh: unknown argument \"$1\"" >&2
      usage
      ;;
  esac
done

squad_install_deps emscripten tcl dpkg-dev python3 xz-utils
# Debian's emcc runs on the system's Node, which finds emscripten's own modules only here.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
export EM_FROZEN_CACHE=1

cache="$(realpath -m "${SQUAD_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/squadstrike-web}")"
build="$(realpath -m "${SQUAD_WEB_BUILD_DIR:-$here/build-web}")"
jobs="${SQUAD_JOBS:-$(nproc 2>/dev/null || echo 2)}"
source "$here/scripts/web_libs.sh"
squad_web_libs "$cache"

emcmake cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSQUAD_GL=es3 -DSQUAD_WERROR=ON \
  -DSQUAD_WEB_PREFIX="$cache/prefix" -DSQUAD_BUILD_TESTS=OFF -DSQUAD_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target squadstrike

# The site: the page, the game's three files, the manifest, the icons and the service worker,
# which names this build by its files' hash so a new build replaces the old one whole.
[ -n "$site" ] || site="$build/site"
site="$(realpath -m "$site")"
mkdir -p "$site/icons" "$site/fonts"
rm -f "$site"/squadstrike.* "$site/index.html" "$site/sw.js"
cp "$build/app/squadstrike.html" "$site/index.html"
cp "$build/app/squadstrike.js" "$build/app/squadstrike.wasm" "$build/app/squadstrike.data" "$site/"
cp "$here/web/manifest.webmanifest" "$site/"
cp "$here"/web/icons/*.png "$site/icons/"
cp "$here/assets/fonts/BebasNeue-Regular.otf" "$here/assets/fonts/Roboto-Medium.ttf" "$site/fonts/"
# What the site is built from keeps its licence beside it.
mkdir -p "$site/licenses"
cp "$here/LICENSE" "$here"/licenses/* "$here"/assets/fonts/*.copyright "$site/licenses/"
files=(./ index.html squadstrike.js squadstrike.wasm squadstrike.data manifest.webmanifest
  fonts/BebasNeue-Regular.otf fonts/Roboto-Medium.ttf)
for icon in "$here"/web/icons/*.png; do files+=("icons/$(basename "$icon")"); done
stamp="$(cd "$site" && cat index.html squadstrike.* manifest.webmanifest icons/*.png fonts/* | sha256sum | cut -c1-16)"
list="$(printf "'%s', " "${files[@]}")"
sed -e "s|@BUILD@|$stamp|" -e "s|@FILES@|${list%, }|" "$here/web/sw.js" >"$site/sw.js"
echo "web.sh: the site is in $site (build $stamp)"

if [ "$serve" -eq 1 ]; then
  exec python3 "$here/tools/serve_web.py" "$site" "${SQUAD_WEB_PORT:-8080}"
fi
