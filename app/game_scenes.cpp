// game_scenes.cpp: hands the executable's scene hook to the scenes layer.
#include "app/game_scenes.h"

#include "scenes/scene_builders.h"

void registerGameScenes(engine::World& world) { scenes::registerGameScenes(world); }
