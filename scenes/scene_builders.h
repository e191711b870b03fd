// scene_builders.h: one builder per scene; each creates the objects, sets the content and binds
// the buttons. registerGameScenes registers them all by name and build index.
#pragma once

namespace engine {
class Scene;
class World;
}  // namespace engine

namespace scenes {

void buildSplashScene(engine::Scene& scene);          // build index 0
void buildGunSelectionScene(engine::Scene& scene);    // "Gun Selection", 1
void buildLevelSelectionScene(engine::Scene& scene);  // "Level Selection", 2
void buildGamePlayScene(engine::Scene& scene);        // "Game Play", 3
void buildGameOverScene(engine::Scene& scene);        // "Game Over", 4

void registerGameScenes(engine::World& world);

}  // namespace scenes
