#!/usr/bin/env bash
# package.sh [BUILD_DIR]: the Debian package made from an existing build (default build/, as
# scripts/test.sh leaves it), unpacked into a scratch root and checked there: lintian (an error
# fails), desktop-file-validate, appstreamcli validate --no-net, and every option the game's
# --help prints named in its manual page.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/scripts/deps.sh"
squad_install_deps dpkg-dev fakeroot lintian desktop-file-utils appstream

build="$(realpath -m "${1:-${SQUAD_BUILD_DIR:-$here/build}}")"
cmake --build "$build" -j "${SQUAD_JOBS:-$(nproc 2>/dev/null || echo 2)}" --target squadstrike squad_gzipped_docs
out="$build/package"
rm -rf "$out"
mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log") || { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/squadstrike_*.deb)
echo "package.sh: $(basename "$deb"), depends: $(dpkg-deb -f "$deb" Depends)"

root="$out/root"
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/squadstrike.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/com.squadstrike.game.metainfo.xml"
for size in 16 22 24 32 48 64 128 256 512; do
  [ -s "$root/usr/share/icons/hicolor/${size}x${size}/apps/squadstrike.png" ] ||
    { echo "package.sh: no ${size}x${size} icon"; exit 1; }
done

# The manual page stays true to the program: each option --help prints is in it.
man=$(zcat "$root/usr/share/man/man6/squadstrike.6.gz" | sed 's/\\-/-/g')
missing=0
for option in $("$root/usr/games/squadstrike" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
  grep -qF -- "$option" <<<"$man" || { echo "package.sh: the manual page lacks $option"; missing=1; }
done
[ "$missing" -eq 0 ]

# Warnings left out, each because it is how this package is meant to be, not a fault:
#   duplicate-font-file: the game's fonts are cut down to the glyphs it draws (tools/make_fonts.sh)
#     and keep the original files' names, as their licences ask; they are not the font packages'.
#   opentype-font-prohibits-installable-embedding: Bebas Neue's own embedding flag; the game only
#     reads the font to draw its text, it embeds it in no document.
#   initial-upload-closes-no-bugs: the package is not uploaded to Debian, so no ITP bug to close.
suppressed=duplicate-font-file,opentype-font-prohibits-installable-embedding,initial-upload-closes-no-bugs
status=0
findings=$(lintian --fail-on error --suppress-tags "$suppressed" "$deb" 2>&1) || status=$?
grep -v 'root privileges is not recommended' <<<"$findings" || true
[ "$status" -eq 0 ] || { echo "package.sh: lintian found errors"; exit 1; }
echo "package.sh: $(basename "$deb") passes lintian, desktop-file-validate and appstreamcli"
