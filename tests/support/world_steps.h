// world_steps.h: the steps every fixture takes through a world: frames, seconds, the one object
// of a name, a button pressed as a player would, and a world with one empty scene to build in.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui.h"
#include "platform/engine/world.h"

namespace test_support {

inline constexpr double kSixtyFps = 1.0 / 60;

inline void runFrames(engine::World& world, int n, double dt = kSixtyFps) {
    for (int i = 0; i < n; ++i) world.runFrame(dt);
}

// Frames of `dt` until `s` more seconds of unscaled time have passed (within a quarter frame, so
// a sum of frame times that falls short by a rounding error does not cost a frame).
inline void runSeconds(engine::World& world, double s, double dt = kSixtyFps) {
    const double until = world.time().unscaledTime + s - dt * 0.25;
    while (world.time().unscaledTime < until) world.runFrame(dt);
}

// The one object of that name in the active scene or among the kept objects. Any other count is
// a test failure, and throws, since the test cannot go on without it.
inline engine::GameObject& onlyObject(engine::World& world, std::string_view name) {
    const std::vector<engine::GameObject*> found = world.findAll(name);
    if (found.size() != 1) {
        ADD_FAILURE() << found.size() << " objects named " << name;
        throw std::runtime_error(std::to_string(found.size()) + " objects named " + std::string(name));
    }
    return *found.front();
}

// Presses the button on that object as a player would: false unless it is shown and usable.
inline bool pressButton(engine::World& world, std::string_view name) {
    auto* button = onlyObject(world, name).getComponent<engine::Button>();
    return button && button->click();
}

// A world with one scene "Test" loaded, built by `builder` (empty without one).
struct EmptySceneWorld {
    engine::World world;
    explicit EmptySceneWorld(engine::SceneBuilder builder = {}) {
        world.registerScene("Test", 0, std::move(builder));
        world.loadSceneNow("Test");
    }
    engine::Scene& scene() { return *world.activeScene(); }
    void frames(int n, double dt = kSixtyFps) { runFrames(world, n, dt); }
};

}  // namespace test_support
