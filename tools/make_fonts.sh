#!/usr/bin/env bash
# make_fonts.sh: copies the game's fonts from Debian's font packages into assets/fonts/, cut down
# to the characters the game writes and the icons it names, with each package's copyright file.
#
# Needs fonts-bebas-neue, fonts-roboto-unhinted, fonts-material-design-icons-iconfont and
# fonttools (pyftsubset); the build needs none of them, since the results are committed. The
# character lists are the ones platform/backend/sdl/font_library.cpp bakes (kTextRanges and
# kIcons): a character or icon added there is added here too, and the font tests fail until the
# fonts are made again. Only the outlines, metrics and names of those glyphs are kept: the
# game draws single characters (no kerning, ligatures or hinting), so it looks the same.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$here/assets/fonts"

command -v pyftsubset >/dev/null || { echo "make_fonts: pyftsubset is not installed (Debian: fonttools)" >&2; exit 1; }

# ASCII and the few other characters the game writes: © ° · × é — ’ • …
text="U+0020-007E,U+00A9,U+00B0,U+00B7,U+00D7,U+00E9,U+2014,U+2019,U+2022,U+2026"
# monetization_on lock play_arrow pause volume_up volume_off arrow_back star settings
icons="U+E263,U+E897,U+E037,U+E034,U+E050,U+E04F,U+E5C4,U+E838,U+E8B8"

# make PACKAGE SOURCE_FILE OUTPUT_NAME UNICODES
make() {
  local package=$1 source=$2 name=$3 unicodes=$4
  [ -f "$source" ] || { echo "make_fonts: $source is missing (Debian: $package)" >&2; exit 1; }
  pyftsubset "$source" --unicodes="$unicodes" --output-file="$out/$name" \
    --layout-features='' --no-hinting --desubroutinize \
    --name-IDs='*' --name-languages='*' --name-legacy --notdef-outline
  cp "/usr/share/doc/$package/copyright" "$out/${name%.*}.copyright"
  printf '%-28s %7d bytes (from %d)\n' "$name" "$(stat -c %s "$out/$name")" "$(stat -c %s "$source")"
}

mkdir -p "$out"
make fonts-bebas-neue /usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf \
  BebasNeue-Regular.otf "$text"
make fonts-roboto-unhinted /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Medium.ttf \
  Roboto-Medium.ttf "$text"
make fonts-material-design-icons-iconfont \
  /usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf \
  MaterialIcons-Regular.ttf "$icons"
cp /usr/share/common-licenses/Apache-2.0 "$out/Apache-2.0.txt"
