// A scene that leaves a required field of its controller unset: one line names the scene, the
// object and the field, and the controller is withheld, so nothing reaches the missing object
// while the rest of the scene plays on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "menus/level_selection_new.h"
#include "menus/splash.h"
#include "menus/weapons_selection.h"
#include "mission/game_over.h"
#include "mission/game_play_manager.h"
#include "mission/ui_manager.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui.h"
#include "platform/engine/world.h"
#include "progress/keys.h"
#include "progress/scene_names.h"
#include "scenes/scene_builders.h"
#include "tests/support/world_steps.h"

namespace {

namespace names = progress::scenes;

template <class C>
C& controller(engine::Scene& scene, std::string_view object) {
    return *scene.find(object)->getComponent<C>();
}

struct Case {
    std::string_view scene;
    std::string_view object;  // the controller's object, named after its class
    std::function<void(engine::Scene&)> unset;
    std::string line;
};

}  // namespace

TEST(MissingSceneField, GivesOneLineAndAWithheldControllerThatNothingReaches) {
    const std::vector<Case> cases = {
        {names::Splash, "Splash", [](engine::Scene& s) { controller<menus::Splash>(s, "Splash").sound.pop_back(); },
         R"(scene "Splash": object "Splash" field "sound[1]" is not set)"},
        {names::GunSelection, "WeaponsSelection",
         [](engine::Scene& s) { controller<menus::WeaponsSelection>(s, "WeaponsSelection").panel[3] = nullptr; },
         R"(scene "Gun Selection": object "WeaponsSelection" field "panel[3]" is not set)"},
        {names::LevelSelection, "LevelSelectionNew",
         [](engine::Scene& s) {
             controller<menus::LevelSelectionNew>(s, "LevelSelectionNew").levelButton[29] = nullptr;
         },
         R"(scene "Level Selection": object "LevelSelectionNew" field "levelButton[29]" is not set)"},
        {names::GamePlay, "UIManager",
         [](engine::Scene& s) { controller<mission::UIManager>(s, "UIManager").numOfTargets = nullptr; },
         R"(scene "Game Play": object "UIManager" field "numOfTargets" is not set)"},
        {names::GamePlay, "GamePlayManager",
         [](engine::Scene& s) { controller<mission::GamePlayManager>(s, "GamePlayManager").secondScreen = nullptr; },
         R"(scene "Game Play": object "GamePlayManager" field "secondScreen" is not set)"},
        {names::GameOver, "GameOver",
         [](engine::Scene& s) { controller<mission::GameOver>(s, "GameOver").loading = nullptr; },
         R"(scene "Game Over": object "GameOver" field "loading" is not set)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        engine::World world;
        std::vector<std::string> errors;
        world.errorSink = [&errors](const std::string& line) { errors.push_back(line); };
        world.settings().writeInt(progress::keys::Level, 2);
        scenes::registerGameScenes(world);
        // The scene as built, less one field.
        const int index = *world.buildIndexOf(c.scene);
        world.registerScene(std::string(c.scene), index, [&c, index](engine::Scene& scene) {
            const std::vector<void (*)(engine::Scene&)> builders = {
                scenes::buildSplashScene, scenes::buildGunSelectionScene, scenes::buildLevelSelectionScene,
                scenes::buildGamePlayScene, scenes::buildGameOverScene};
            builders[static_cast<std::size_t>(index)](scene);
            c.unset(scene);
        });
        ASSERT_TRUE(world.loadSceneNow(c.scene));
        engine::Scene& scene = *world.activeScene();
        engine::GameObject* holder = scene.find(c.object);
        ASSERT_NE(holder, nullptr);
        // Each controller sits on an object named after its class.
        const engine::Component* broken = nullptr;
        for (const auto& component : holder->components())
            if (component->className() == c.object) broken = component.get();
        ASSERT_NE(broken, nullptr);
        EXPECT_TRUE(broken->withheld());
        test_support::runFrames(world, 60);
        EXPECT_FALSE(broken->started());

        // Every button pressed: none reaches the withheld controller, none crashes on what is
        // missing, and nothing says a second time what is wrong.
        std::vector<engine::Button*> buttons;
        for (const auto& object : scene.objects())
            if (auto* button = object->getComponent<engine::Button>()) buttons.push_back(button);
        EXPECT_FALSE(buttons.empty() && c.scene != names::Splash);
        for (engine::Button* button : buttons) button->click();
        test_support::runFrames(world, 60);
        EXPECT_EQ(errors, std::vector<std::string>{c.line});
    }
}
