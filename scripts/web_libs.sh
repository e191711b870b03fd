#!/usr/bin/env bash
# web_libs.sh: the libraries the browser build links, built once with emscripten into a cache
# outside the source tree. Sourced by web.sh; `squad_web_libs CACHE` leaves:
#   CACHE/prefix/lib      libSDL2.a libSDL2_mixer.a libsqlite3.a libfreetype.a libimgui.a libstb.a
#   CACHE/prefix/include  SDL2/ SDL2_mixer's header, sqlite3.h, freetype2/, imgui/ (with backends/),
#                         glm/, stb/
# Debian's emscripten cannot fetch its own SDL2 port (its library cache is read-only and the
# port would be downloaded), so the sources come from Debian's source packages: a private apt
# configuration with deb-src lines for the archive and suite this machine's apt already uses.
# Each library is rebuilt only when its stamp is missing; delete CACHE to start again.
set -euo pipefail

squad_web_source_packages=(libsdl2 libsdl2-mixer sqlite3 freetype imgui)

# The deb-src lines: the same URIs and suites as this machine's "deb" entries, in either format.
squad_web_deb_src_lines() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?/deb-src \1/p' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # deb822 stanzas: Types, URIs, Suites, Components, Signed-By, separated by blank lines.
    awk '
      function flush() {
        if (types ~ /(^| )deb( |$)/ && uris != "" && suites != "") {
          n = split(uris, u, " "); m = split(suites, s, " ")
          for (i = 1; i <= n; i++) for (j = 1; j <= m; j++)
            printf "deb-src %s%s %s %s\n", (signed != "" ? "[signed-by=" signed "] " : ""), u[i], s[j], comps
        }
        types = uris = suites = comps = signed = ""
      }
      /^[[:space:]]*$/ { flush(); next }
      /^#/ { next }
      /^Types:/ { sub(/^Types:[[:space:]]*/, ""); types = $0 }
      /^URIs:/ { sub(/^URIs:[[:space:]]*/, ""); uris = $0 }
      /^Suites:/ { sub(/^Suites:[[:space:]]*/, ""); suites = $0 }
      /^Components:/ { sub(/^Components:[[:space:]]*/, ""); comps = $0 }
      /^Signed-By:/ { sub(/^Signed-By:[[:space:]]*/, ""); signed = $0 }
      END { flush() }' "$f"
  done
}

# squad_web_fetch_sources CACHE: unpacks each source package under CACHE/src/<package>/.
squad_web_fetch_sources() {
  local cache="$1" apt="$1/apt"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$cache/src"
  if [ ! -s "$apt/sources.list" ]; then
    squad_web_deb_src_lines | sort -u >"$apt/sources.list"
    if [ ! -s "$apt/sources.list" ]; then
      echo "web_libs: no Debian archive found in /etc/apt to take source packages from" >&2
      return 1
    fi
  fi
  local aptopts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=root")
  local need=0 p
  for p in "${squad_web_source_packages[@]}"; do
    [ -f "$cache/src/$p/.fetched" ] || need=1
  done
  [ "$need" -eq 1 ] || return 0
  apt-get "${aptopts[@]}" -q update >/dev/null
  for p in "${squad_web_source_packages[@]}"; do
    [ -f "$cache/src/$p/.fetched" ] && continue
    rm -rf "$cache/src/$p" && mkdir -p "$cache/src/$p"
    (cd "$cache/src/$p" && apt-get "${aptopts[@]}" -q source "$p" >/dev/null)
    touch "$cache/src/$p/.fetched"
  done
}

# The unpacked source folder of a package (the one directory apt-get source made).
squad_web_source_dir() {
  find "$1/src/$2" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# squad_web_cmake CACHE NAME PACKAGE [CMAKE_OPTION...]: a library with its own CMake build,
# configured by emcmake, built and installed into CACHE/prefix; CACHE/prefix/.NAME marks it done.
squad_web_cmake() {
  local cache="$1" name="$2" package="$3" prefix="$1/prefix" src
  shift 3
  [ -f "$prefix/.$name" ] && return 0
  src="$(squad_web_source_dir "$cache" "$package")"
  echo "web_libs: $name from $src"
  emcmake cmake -S "$src" -B "$cache/build/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >/dev/null
  cmake --build "$cache/build/$name" -j "$jobs" >/dev/null
  cmake --install "$cache/build/$name" >/dev/null
  touch "$prefix/.$name"
}

squad_web_build_sdl2() {
  squad_web_cmake "$1" sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_THREADS=OFF
}

squad_web_build_mixer() {
  # emscripten's own sdl2-config.cmake would pull in its SDL2 port (a download): SDL2_DIR names ours.
  # Only the game's sounds: Ogg Vorbis through the bundled stb_vorbis, and WAV.
  squad_web_cmake "$1" mixer libsdl2-mixer -DBUILD_SHARED_LIBS=OFF -DSDL2_DIR="$1/prefix/lib/cmake/SDL2" \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF
}

squad_web_build_freetype() {
  # Only what rasterising the game's TrueType and OpenType faces takes: no compressed or bitmap
  # fonts, no shaping.
  squad_web_cmake "$1" freetype freetype -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

squad_web_build_sqlite() {
  local cache="$1" prefix="$1/prefix" src
  [ -f "$prefix/.sqlite" ] && return 0
  src="$(squad_web_source_dir "$cache" sqlite3)"
  echo "web_libs: SQLite from $src"
  if [ ! -f "$src/sqlite3.c" ]; then
    # The amalgamation is generated (it needs tclsh); the native configure only writes the Makefile.
    (cd "$src" && { [ -f Makefile ] || ./configure >/dev/null; } && make sqlite3.c >/dev/null)
  fi
  mkdir -p "$cache/build/sqlite" "$prefix/lib" "$prefix/include"
  # One thread, no extensions to load, no locking across processes (the page holds a Web Lock).
  emcc -O2 -c "$src/sqlite3.c" -o "$cache/build/sqlite/sqlite3.o" -DSQLITE_THREADSAFE=0 \
    -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0
  emar rcs "$prefix/lib/libsqlite3.a" "$cache/build/sqlite/sqlite3.o"
  cp "$src/sqlite3.h" "$prefix/include/"
  touch "$prefix/.sqlite"
}

squad_web_build_imgui() {
  local cache="$1" prefix="$1/prefix" src obj
  # The stamp names the FreeType builder, so a cache from before it builds the library again.
  [ -f "$prefix/.imgui-freetype" ] && return 0
  src="$(squad_web_source_dir "$cache" imgui)"
  echo "web_libs: Dear ImGui from $src"
  obj="$cache/build/imgui"
  mkdir -p "$obj" "$prefix/lib" "$prefix/include/imgui/backends"
  local f objs=()
  for f in imgui imgui_draw imgui_tables imgui_widgets; do
    em++ -O2 -std=c++17 -c "$src/$f.cpp" -o "$obj/$f.o" -I"$src"
    objs+=("$obj/$f.o")
  done
  # The SDL backend; the OpenGL renderer is built with the game, for its GL flavour.
  em++ -O2 -std=c++17 -c "$src/backends/imgui_impl_sdl.cpp" -o "$obj/imgui_impl_sdl.o" -I"$src" \
    -I"$prefix/include/SDL2"
  objs+=("$obj/imgui_impl_sdl.o")
  # Fonts are rasterised by FreeType, which is built for files from anywhere.
  em++ -O2 -std=c++17 -c "$src/misc/freetype/imgui_freetype.cpp" -o "$obj/imgui_freetype.o" -I"$src" \
    -I"$prefix/include/freetype2"
  objs+=("$obj/imgui_freetype.o")
  rm -f "$prefix/lib/libimgui.a"
  emar rcs "$prefix/lib/libimgui.a" "${objs[@]}"
  cp "$src"/*.h "$src/misc/freetype/imgui_freetype.h" "$prefix/include/imgui/"
  cp "$src"/backends/imgui_impl_sdl.h "$src"/backends/imgui_impl_opengl3*.h \
    "$src"/backends/imgui_impl_opengl3.cpp "$prefix/include/imgui/backends/"
  touch "$prefix/.imgui-freetype"
}

# Header-only libraries the native build takes from Debian's -dev packages: copied, so the
# browser build never puts /usr/include (glibc's headers) on its include path.
squad_web_copy_headers() {
  local prefix="$1/prefix"
  mkdir -p "$prefix/include/stb" "$prefix/lib" "$1/build/stb"
  [ -d "$prefix/include/glm" ] || cp -r /usr/include/glm "$prefix/include/glm"
  cp /usr/include/stb/stb_image_write.h "$prefix/include/stb/"
  if [ ! -f "$prefix/lib/libstb.a" ]; then
    printf '#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include "stb_image_write.h"\n' >"$1/build/stb/stb.c"
    emcc -O2 -c "$1/build/stb/stb.c" -I"$prefix/include/stb" -o "$1/build/stb/stb.o"
    emar rcs "$prefix/lib/libstb.a" "$1/build/stb/stb.o"
  fi
}

# squad_web_libs CACHE: everything above, each step only once.
squad_web_libs() {
  local cache="$1"
  jobs="${SQUAD_JOBS:-$(nproc 2>/dev/null || echo 2)}"
  mkdir -p "$cache"
  squad_web_fetch_sources "$cache"
  squad_web_build_sdl2 "$cache"
  squad_web_build_mixer "$cache"
  squad_web_build_sqlite "$cache"
  squad_web_build_freetype "$cache"
  squad_web_build_imgui "$cache"
  squad_web_copy_headers "$cache"
}
