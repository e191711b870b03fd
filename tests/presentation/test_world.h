// test_world.h: a world with one empty scene loaded, to build the objects of a test into.
#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"

namespace presentation_test {

struct TestWorld {
    engine::World world;
    TestWorld() {
        world.registerScene("Test", 0, {});
        world.loadSceneNow("Test");
    }
    engine::Scene& scene() { return *world.activeScene(); }
    void frames(int n, double dt) {
        for (int i = 0; i < n; ++i) world.runFrame(dt);
    }
};

}  // namespace presentation_test
