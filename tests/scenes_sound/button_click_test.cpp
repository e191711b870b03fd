// Every button a player can press on the five screens clicks once: the screen's own click where
// it plays one, the press sound where it does not, never both.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/audio.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_pointer.h"
#include "platform/engine/world.h"
#include "progress/keys.h"
#include "progress/scene_names.h"
#include "scenes/scene_builders.h"
#include "tests/support/world_steps.h"

namespace {

namespace names = progress::scenes;

struct Screen {
    std::string_view scene;
    int level;            // written before the load (the mission reads it)
    double settle;        // seconds for the opening to finish
    std::size_t atLeast;  // buttons a player can press once it has
    std::function<void(engine::World&)> reach = [](engine::World&) {};  // a state of the screen
};

// The mission past its briefing, and then paused.
void playOn(engine::World& world) {
    ASSERT_TRUE(test_support::pressButton(world, "startbtn"));
    test_support::runSeconds(world, 1.0, 1.0 / 30);
}
void pausePlay(engine::World& world) {
    playOn(world);
    ASSERT_TRUE(test_support::pressButton(world, "pauseButton"));
    test_support::runSeconds(world, 0.5, 1.0 / 30);
}

void open(engine::World& world, const Screen& s) {
    world.errorSink = [](const std::string&) {};
    scenes::registerGameScenes(world);
    world.settings().writeInt(progress::keys::Level, s.level);
    world.settings().writeInt(progress::keys::Vehicle, 1);
    world.settings().writeInt(progress::keys::UnlockedLevel, 5);
    world.setScreenSize(1280, 720);
    world.loadSceneNow(s.scene);
    test_support::runSeconds(world, s.settle, 1.0 / 30);
    s.reach(world);
}

std::vector<engine::Button*> buttonsOf(engine::World& world) {
    std::vector<engine::Button*> out;
    for (engine::Scene* scene : {world.activeScene(), &world.keptObjects()})
        for (const auto& o : scene->objects())
            for (engine::Button* b : o->getComponents<engine::Button>()) out.push_back(b);
    return out;
}

long clicksSince(const engine::AudioSystem& audio, std::size_t from) {
    const auto& e = audio.events();
    return std::count_if(
        e.begin() + static_cast<long>(std::min(from, e.size())), e.end(),
        [](const engine::AudioEvent& a) { return a.clip == "click" && a.kind != engine::AudioEvent::Kind::Stop; });
}

}  // namespace

TEST(ButtonClick, EveryButtonAPlayerCanPressClicksExactlyOnce) {
    const Screen screens[] = {
        {names::Splash, 1, 0.5, 0},
        {names::GunSelection, 1, 3.0, 3},
        {names::LevelSelection, 1, 1.0, 3},
        {names::GamePlay, 2, 2.5, 1},             // the briefing's start
        {names::GamePlay, 2, 2.5, 1, playOn},     // the pause button,
        {names::GamePlay, 2, 2.5, 5, pausePlay},  // the pause menu,
        {names::GameOver, 2, 1.0, 1},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.scene);
        std::size_t pressed = 0;
        std::size_t count = 0;
        {
            engine::World world;
            open(world, s);
            count = buttonsOf(world).size();
        }
        // Each button on a fresh screen, so one press does not hide the next.
        for (std::size_t i = 0; i < count; ++i) {
            engine::World world;
            open(world, s);
            const std::vector<engine::Button*> buttons = buttonsOf(world);
            ASSERT_EQ(buttons.size(), count);  // the screen opens the same way every time
            engine::Button& b = *buttons[i];
            engine::AudioSystem& audio = world.audio();
            const std::size_t before = audio.events().size();
            // As a finger would: only what is shown, usable and not covered.
            if (!world.service<engine::UiPointer>().press(b)) continue;
            ++pressed;
            EXPECT_EQ(clicksSince(audio, before), 1) << b.gameObject().path();
        }
        EXPECT_GE(pressed, s.atLeast) << count << " buttons";
    }
}
