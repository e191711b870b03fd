// A scene that leaves a required field of its controller unset: one line names the scene, the
// object and the field, and the controller is withheld, so nothing reaches the missing object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/weapons_selection.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui.h"
#include "platform/engine/world.h"
#include "scenes/scene_builders.h"
#include "services/keys.h"
#include "services/scene_names.h"
#include "tests/support/world_steps.h"

TEST(MissingSceneField, GivesOneLineAndAWithheldControllerThatNothingReaches) {
    engine::World world;
    std::vector<std::string> errors;
    world.errorSink = [&errors](const std::string& line) { errors.push_back(line); };
    // The main menu as built, but without the free-coins panel.
    world.registerScene(std::string(services::scenes::GunSelection), services::scenes::GunSelectionIndex,
                        [](engine::Scene& scene) {
                            scenes::buildGunSelectionScene(scene);
                            scene.find("WeaponsSelection")->getComponent<menus::WeaponsSelection>()->panel[3] = nullptr;
                        });
    ASSERT_TRUE(world.loadSceneNow(services::scenes::GunSelection));
    test_support::runFrames(world, 30);

    auto* menu = world.activeScene()->find("WeaponsSelection")->getComponent<menus::WeaponsSelection>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->withheld());
    EXPECT_FALSE(menu->enabled());
    EXPECT_FALSE(menu->started());
    // Its creation step (which gives the player the first gun) never ran.
    EXPECT_EQ(world.settings().readInt(services::keys::Vehicle1, 0), 0);

    // Every button of the screen pressed, the free-coins one among them: none reaches the menu,
    // and none says a second time what is wrong.
    int pressed = 0;
    for (const auto& object : world.activeScene()->objects())
        if (auto* button = object->getComponent<engine::Button>(); button && button->click()) ++pressed;
    EXPECT_GT(pressed, 0);
    EXPECT_FALSE(menu->callOperation("MainMenuPlus"));
    menu->setEnabled(true);
    EXPECT_FALSE(menu->enabled());
    test_support::runFrames(world, 30);

    EXPECT_EQ(errors, std::vector<std::string>{
                          R"(scene "Gun Selection": object "WeaponsSelection" field "panel[3]" is not set)"});
}
