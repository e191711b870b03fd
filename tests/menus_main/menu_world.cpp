// menu_world.cpp
#include "tests/menus_main/menu_world.h"

#include <gtest/gtest.h>

#include "advertising/ads.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui.h"
#include "progress/scene_names.h"
#include "scenes/scene_builders.h"
#include "tests/support/world_steps.h"

namespace menus_test {

namespace names = progress::scenes;

// Wraps an engine world so that tests can work the gun selection scene by object name and button
// operation. The constructor only registers scenes; a test writes its saved keys, calls open, then
// advances time in fixed frames. Lookups go to the active scene on each call, and a missing
// component throws instead of being dereferenced.
MenuWorld::MenuWorld() {
    // The lambda holds this object's address, so a MenuWorld must not be moved or copied while its
    // world is in use.
    world.errorSink = [this](const std::string& line) { errors.push_back(line); };
    world.registerScene(std::string(names::Splash), names::SplashIndex, {});
    world.registerScene(std::string(names::GunSelection), names::GunSelectionIndex, scenes::buildGunSelectionScene);
    world.registerScene(std::string(names::LevelSelection), names::LevelSelectionIndex, {});
    world.registerScene(std::string(names::GamePlay), names::GamePlayIndex, {});
    world.registerScene(std::string(names::GameOver), names::GameOverIndex, {});
}

void MenuWorld::open(bool runFirstFrame) {
    // A fatal assertion returns from this function only; the calling test carries on after a
    // failed load.
    ASSERT_TRUE(world.loadSceneNow(names::GunSelection));
    if (runFirstFrame) frames(1);
}

void MenuWorld::frames(int count) { test_support::runFrames(world, count, kFrame); }

// Adding a half rounds to the nearest frame, so 0.9 s gives 18 frames even if the division lands
// slightly below 18.
void MenuWorld::runFor(double seconds) { frames(static_cast<int>(seconds / kFrame + 0.5)); }

bool MenuWorld::waitForLabel(std::string_view name, std::string_view text, double maxSeconds) {
    // The label is tested before each frame, so a text already in place costs no time; the check
    // after the loop covers the last frame run.
    for (double t = 0; t <= maxSeconds; t += kFrame) {
        if (label(name) == text) return true;
        frames(1);
    }
    return label(name) == text;
}

menus::WeaponsSelection& MenuWorld::menu() {
    auto* ws = object("WeaponsSelection").getComponent<menus::WeaponsSelection>();
    if (!ws) throw std::runtime_error("no WeaponsSelection in the scene");
    return *ws;
}

engine::GameObject& MenuWorld::object(std::string_view name) { return test_support::onlyObject(world, name); }

bool MenuWorld::shown(std::string_view name) { return object(name).activeInHierarchy(); }

std::string MenuWorld::label(std::string_view name) {
    auto* text = object(name).getComponent<engine::Text>();
    if (!text) throw std::runtime_error(std::string(name) + " has no label");
    return text->text;
}

// Uses at, so an index outside the list throws instead of reading past its end.
const std::string& MenuWorld::message(int index) { return menu().messages.at(static_cast<std::size_t>(index)); }

std::string MenuWorld::sceneName() { return world.activeScene() ? world.activeScene()->name() : ""; }

namespace {

// Collects only buttons that can be clicked at this moment, so a hidden control with the same
// operation is left out. Without an active scene the list is empty.
std::vector<engine::Button*> boundButtons(engine::World& world, std::string_view operation, std::optional<int> arg) {
    std::vector<engine::Button*> out;
    if (!world.activeScene()) return out;
    for (const auto& o : world.activeScene()->objects())
        for (engine::Button* b : o->getComponents<engine::Button>())
            if (b->boundTo(operation, arg) && b->clickable()) out.push_back(b);
    return out;
}

}  // namespace

bool MenuWorld::pressable(std::string_view operation, std::optional<int> arg) {
    // Exactly one match is required; two clickable buttons for one operation count as ambiguous
    // and give false, just as they make press fail.
    return boundButtons(world, operation, arg).size() == 1;
}

void MenuWorld::press(std::string_view operation, std::optional<int> arg) {
    std::vector<engine::Button*> buttons = boundButtons(world, operation, arg);
    ASSERT_EQ(buttons.size(), 1U) << "shown buttons bound to " << operation;
    buttons.front()->click();
}

// Dereferences the simulated service directly, so the world's ad service must be running in its
// simulated form.
ads::SimulatedAdService& MenuWorld::ads() { return *world.service<advertising::Ads>().simulated(); }

// Counts plays since the scene's source was created, so tests compare it with an earlier reading.
int MenuWorld::clicks() { return object("buttonclick").getComponent<engine::AudioSource>()->playCount(); }

}  // namespace menus_test
