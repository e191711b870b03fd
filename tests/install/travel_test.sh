#!/usr/bin/env bash
# travel_test.sh CMAKE BUILD_DIR GAME: the game's assets go where the game goes.
#   installed  cmake --install puts the game in games/ and, under share/, the fonts with their
#              licences, the game's LICENSE and the libraries' licences, the manual page, the
#              desktop entry, metainfo and icons; the installed game draws with its own fonts
#              without a word
#   moved      the install copied elsewhere, one font damaged and one gone: one line for each,
#              naming the moved copy's file, and the game plays on with the fallbacks
#   alone      the binary copied into an empty folder finds the source tree's assets; with
#              SQUAD_ASSETS it takes that folder's fonts instead
set -u

usage="usage: travel_test.sh CMAKE BUILD_DIR GAME"
cmake=${1:?$usage}
build=${2:?$usage}
game=${3:?$usage}

work=$(mktemp -d "${TMPDIR:-/tmp}/squad-travel.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "travel_test: $*"
  failures=$((failures + 1))
}

cat >"$work/look.scenario" <<'SCRIPT'
frames 3
expect-scene Splash
SCRIPT

# play NAME GAME [ENV...]: runs the scenario, keeping the error stream's font lines in NAME.fonts.
play() {
  local name=$1 binary=$2
  shift 2
  if ! env "$@" "$binary" --size 640x360 --script "$work/look.scenario" >"$work/$name.out" 2>"$work/$name.err"; then
    fail "$name: the game did not pass its scenario"
    cat "$work/$name.err"
  fi
  grep -E '^font |no assets folder' "$work/$name.err" >"$work/$name.fonts" || true
}

expect_lines() {
  local name=$1 count=$2
  local got
  got=$(wc -l <"$work/$name.fonts")
  [ "$got" -eq "$count" ] || { fail "$name: $got font lines, not $count:"; cat "$work/$name.fonts"; }
}

expect_line() {
  local name=$1 pattern=$2
  grep -qF -- "$pattern" "$work/$name.fonts" || { fail "$name: no line with \"$pattern\":"; cat "$work/$name.fonts"; }
}

# installed
prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" || { fail "cmake --install failed"; cat "$work/install.log"; }
fonts=share/squadstrike/assets/fonts
for file in $fonts/BebasNeue-Regular.otf $fonts/Roboto-Medium.ttf $fonts/MaterialIcons-Regular.ttf \
  $fonts/BebasNeue-Regular.copyright $fonts/Roboto-Medium.copyright $fonts/MaterialIcons-Regular.copyright \
  $fonts/Apache-2.0.txt $fonts/LICENSES.md share/doc/squadstrike/LICENSE \
  share/doc/squadstrike/licenses/SDL2.copyright share/doc/squadstrike/licenses/SDL2_mixer.copyright \
  share/doc/squadstrike/licenses/imgui.copyright share/doc/squadstrike/licenses/sqlite3.copyright \
  share/doc/squadstrike/licenses/stb.copyright share/doc/squadstrike/licenses/glm.copyright \
  share/doc/squadstrike/licenses/freetype.copyright share/doc/squadstrike/copyright \
  share/doc/squadstrike/changelog.Debian.gz share/man/man6/squadstrike.6.gz \
  share/applications/squadstrike.desktop share/metainfo/com.squadstrike.game.metainfo.xml \
  share/icons/hicolor/scalable/apps/squadstrike.svg share/icons/hicolor/16x16/apps/squadstrike.png \
  share/icons/hicolor/512x512/apps/squadstrike.png games/squadstrike; do
  [ -s "$prefix/$file" ] || fail "installed: $file is missing or empty"
done
grep -q "SIL OPEN FONT LICENSE Version 1.1" "$prefix/$fonts/BebasNeue-Regular.copyright" ||
  fail "installed: Bebas Neue's licence text is not the OFL"
grep -q "^MIT License" "$prefix/share/doc/squadstrike/LICENSE" || fail "installed: LICENSE is not the MIT licence"
play installed "$prefix/games/squadstrike"
expect_lines installed 0

# moved
cp -a "$prefix" "$work/moved"
moved_fonts=$work/moved/$fonts
printf 'not a font at all, only its name\n' >"$moved_fonts/Roboto-Medium.ttf"
rm "$moved_fonts/MaterialIcons-Regular.ttf"
play moved "$work/moved/games/squadstrike"
expect_lines moved 2
expect_line moved "font unreadable: $moved_fonts/Roboto-Medium.ttf (not a TrueType or OpenType font); using "
expect_line moved "font missing: $moved_fonts/MaterialIcons-Regular.ttf; icons are drawn as generated shapes"

# alone
mkdir "$work/alone"
cp "$game" "$work/alone/squadstrike"
play alone "$work/alone/squadstrike"
expect_lines alone 0
play alone_override "$work/alone/squadstrike" "SQUAD_ASSETS=$work/moved/share/squadstrike/assets"
expect_lines alone_override 2
expect_line alone_override "font missing: $moved_fonts/MaterialIcons-Regular.ttf"

if [ "$failures" -ne 0 ]; then
  echo "travel_test: $failures failures"
  exit 1
fi
echo "travel_test: installed, moved and lone copies find their fonts"
