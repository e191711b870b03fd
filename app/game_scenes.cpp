// game_scenes.cpp: hands the executable's scene hook to the scenes layer. Built only when the
// squad_scenes library exists; otherwise no_game_scenes.cpp stands in.
#include "app/game_scenes.h"

#include "scenes/scene_builders.h"

void registerGameScenes(engine::World& world) { scenes::registerGameScenes(world); }
