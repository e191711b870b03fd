// game_scenes.h: the one hook through which the executable learns the game's scenes.
#pragma once

namespace engine {
class World;
}

// Registers every scene of the game with its name and build index (0 is the first scene).
// game_scenes.cpp forwards it to the scenes layer; while that layer is not built,
// no_game_scenes.cpp registers nothing and every run stops for want of a first scene.
void registerGameScenes(engine::World& world);
