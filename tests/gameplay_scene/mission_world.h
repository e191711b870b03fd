// mission_world.h: the real "Game Play" scene in a test world, with stand-ins for the other scenes.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "mission/game_play_manager.h"
#include "mission/ui_manager.h"
#include "platform/engine/world.h"
#include "platform/squad/health.h"
#include "platform/squad/soldier_queries.h"
#include "progress/keys.h"
#include "progress/scene_names.h"
#include "scenes/scene_builders.h"
#include "tests/support/world_steps.h"

namespace gameplay_test {

namespace keys = progress::keys;

inline constexpr double kFrame = 1.0 / 60;

struct Mission {
    engine::World world;
    std::vector<std::string> errors;  // engine error lines: a sound scene reports none

    Mission() {
        namespace names = progress::scenes;
        world.errorSink = [this](const std::string& line) { errors.push_back(line); };
        world.registerScene(std::string(names::Splash), names::SplashIndex, {});
        world.registerScene(std::string(names::GunSelection), names::GunSelectionIndex, {});
        world.registerScene(std::string(names::LevelSelection), names::LevelSelectionIndex, {});
        world.registerScene(std::string(names::GamePlay), names::GamePlayIndex, scenes::buildGamePlayScene);
        world.registerScene(std::string(names::GameOver), names::GameOverIndex, {});
    }

    // Opens the mission as the level selection does: "Level" and "Vehicle" (gun + 1) are written
    // first. No frame has run yet.
    void open(int level, int vehicle = 1) {
        world.settings().writeInt(keys::Level, level);
        world.settings().writeInt(keys::Vehicle, vehicle);
        world.loadSceneNow(progress::scenes::GamePlay);
    }

    void frames(int n, double dt = kFrame) { test_support::runFrames(world, n, dt); }
    // Runs frames of `dt` until `s` more seconds of unscaled time have passed.
    void seconds(double s, double dt = kFrame) { test_support::runSeconds(world, s, dt); }

    std::string scene() { return world.activeScene() ? world.activeScene()->name() : std::string(); }
    engine::GameObject& obj(std::string_view name) { return test_support::onlyObject(world, name); }
    bool shown(std::string_view name) { return obj(name).activeInHierarchy(); }
    mission::GamePlayManager& gpm() { return *mission::GamePlayManager::Instacne(world); }
    mission::UIManager& ui() { return *mission::UIManager::instance(world); }
    std::vector<squad::Health*> soldiers() { return squad::livingSoldiers(*world.activeScene()); }
    long logged(std::string_view line) {
        const auto& l = world.log().lines();
        return std::count(l.begin(), l.end(), std::string(line));
    }
    // Presses a scene button the way a player would: it must be shown and usable.
    bool press(std::string_view name) { return test_support::pressButton(world, name); }
    // Runs the briefing of levels 2 to 30 through to play: the start button, once it is usable.
    void startPlaying() {
        seconds(2.25);
        ASSERT_TRUE(press("startbtn"));
        frames(1);
    }
};

}  // namespace gameplay_test
