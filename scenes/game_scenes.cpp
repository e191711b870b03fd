// game_scenes.cpp: the game's scenes by name and build index.
#include "platform/engine/audio.h"
#include "platform/engine/world.h"
#include "progress/scene_names.h"
#include "scenes/graphics_setting.h"
#include "scenes/scene_builders.h"

namespace scenes {

void registerGameScenes(engine::World& world) {
    namespace names = progress::scenes;
    world.registerScene(std::string(names::Splash), names::SplashIndex, buildSplashScene);
    world.registerScene(std::string(names::GunSelection), names::GunSelectionIndex, buildGunSelectionScene);
    world.registerScene(std::string(names::LevelSelection), names::LevelSelectionIndex, buildLevelSelectionScene);
    world.registerScene(std::string(names::GamePlay), names::GamePlayIndex, buildGamePlayScene);
    world.registerScene(std::string(names::GameOver), names::GameOverIndex, buildGameOverScene);
    // Every button clicks as it is pressed, whether or not its screen plays the click itself.
    world.audio().setPressSound("click", 1.0f);
    // Applied before the first frame is drawn, and watched over the whole run.
    GraphicsSetting::of(world);
}

}  // namespace scenes
