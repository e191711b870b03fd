// no_game_scenes.cpp: the stand-in while the game has no scenes layer; it registers nothing,
// so the runner stops with "no scene is registered at build index 0". app/CMakeLists.txt
// builds game_scenes.cpp instead as soon as a squad_scenes library exists.
#include "app/game_scenes.h"

void registerGameScenes(engine::World& /*world*/) {}
