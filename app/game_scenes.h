// game_scenes.h: the one hook through which the executable learns the game's scenes.
#pragma once

namespace engine {
class World;
}

// Registers every scene of the game with its name and build index (0 is the first scene).
// The scenes layer defines it; until that layer exists, no_game_scenes.cpp stands in.
void registerGameScenes(engine::World& world);
