# web.cmake: the browser build's libraries, built by scripts/web_libs.sh into SQUAD_WEB_PREFIX,
# given the names the native build finds them under (pkg-config's, FindSQLite3's), so the layers'
# own CMake files stay the same on both.
set(SQUAD_WEB_PREFIX "" CACHE PATH "Where scripts/web_libs.sh installed the browser build's libraries")
if(NOT EXISTS "${SQUAD_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "SQUAD_WEB_PREFIX (\"${SQUAD_WEB_PREFIX}\") holds no libSDL2.a: build with scripts/web.sh")
endif()
if(NOT SQUAD_GL STREQUAL "es3")
  message(FATAL_ERROR "the browser speaks WebGL2: configure with -DSQUAD_GL=es3")
endif()

set(_web_include "${SQUAD_WEB_PREFIX}/include")
set(_web_lib "${SQUAD_WEB_PREFIX}/lib")

add_library(PkgConfig::SDL2 INTERFACE IMPORTED GLOBAL)
target_include_directories(PkgConfig::SDL2 SYSTEM INTERFACE "${_web_include}" "${_web_include}/SDL2")
target_link_libraries(PkgConfig::SDL2 INTERFACE "${_web_lib}/libSDL2.a")

add_library(PkgConfig::SDL2_MIXER INTERFACE IMPORTED GLOBAL)
target_link_libraries(PkgConfig::SDL2_MIXER INTERFACE "${_web_lib}/libSDL2_mixer.a" PkgConfig::SDL2)

add_library(PkgConfig::FREETYPE INTERFACE IMPORTED GLOBAL)
target_include_directories(PkgConfig::FREETYPE SYSTEM INTERFACE "${_web_include}/freetype2")
target_link_libraries(PkgConfig::FREETYPE INTERFACE "${_web_lib}/libfreetype.a")

add_library(SQLite::SQLite3 INTERFACE IMPORTED GLOBAL)
target_include_directories(SQLite::SQLite3 SYSTEM INTERFACE "${_web_include}")
target_link_libraries(SQLite::SQLite3 INTERFACE "${_web_lib}/libsqlite3.a")

# Read by platform/backend/sdl in place of its find_library/find_path calls.
set(IMGUI_LIBRARY "${_web_lib}/libimgui.a")
set(IMGUI_INCLUDE_DIR "${_web_include}/imgui")
set(STB_INCLUDE_DIR "${_web_include}/stb")
set(STB_LIBRARY "${_web_lib}/libstb.a")
set(IMGUI_OPENGL3_SOURCE "${_web_include}/imgui/backends/imgui_impl_opengl3.cpp")

# The game catches what escapes a timed sequence or a script step, as on the desktop.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Its libc++ 13 has the coroutine types only under <experimental/coroutine>, which clang 14 warns
# about on every use (platform/engine/coroutine_support.h picks them).
target_compile_options(squad_warnings INTERFACE -Wno-deprecated-experimental-coroutine)
