# web_target.cmake: squadstrike as a page: squadstrike.html (from web/shell.html) with its .js,
# .wasm and .data (the assets); scripts/web.sh adds the manifest, the service worker and icons.
add_executable(squadstrike ${PROJECT_SOURCE_DIR}/app/web_main.cpp ${PROJECT_SOURCE_DIR}/app/game_scenes.cpp)
target_link_libraries(squadstrike PRIVATE squad_windowed squad_scenes squad_app squad_warnings)
set_target_properties(squadstrike PROPERTIES SUFFIX ".html")
set(_web ${PROJECT_SOURCE_DIR}/web)
target_link_options(squadstrike PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_squad_web_save_copied,_squad_web_leaving,_squad_web_set_covered,_squad_web_probe,_free
  -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString
  -sMINIFY_HTML=0
  # What SDL2's own JavaScript calls (its emscripten port would add these itself).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${_web}/library_funcs.json"
  "--shell-file=${_web}/shell.html"
  "--pre-js=${_web}/page.js"
  "--preload-file=${PROJECT_SOURCE_DIR}/assets/fonts@/assets/fonts"
  "--preload-file=${PROJECT_SOURCE_DIR}/assets/sounds@/assets/sounds")
set_property(TARGET squadstrike APPEND PROPERTY LINK_DEPENDS ${_web}/shell.html ${_web}/page.js)
