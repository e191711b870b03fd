// A new scene comes up out of the dark over a short time, without holding the load back.
#include <gtest/gtest.h>

#include "platform/engine/scene_fade.h"
#include "platform/engine/world.h"

using namespace engine;

TEST(SceneFade, CoversTheFirstFrameAndLiftsOverItsTime) {
    struct Case {
        double seconds;
        float alpha;
    };
    for (const Case c : {Case{0, 1}, Case{-1, 1}, Case{std::nan(""), 1}, Case{SceneFade::kInSeconds / 2, 0.25f},
                         Case{SceneFade::kInSeconds, 0}, Case{10, 0}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_FLOAT_EQ(SceneFade::alphaAt(c.seconds), c.alpha);
    }
    float last = 1;
    for (double s = 0; s < SceneFade::kInSeconds; s += 0.01) {  // never darker again on the way
        EXPECT_LE(SceneFade::alphaAt(s), last);
        last = SceneFade::alphaAt(s);
    }
}

TEST(SceneFade, FollowsEachLoadOnUnscaledTimeAndOnlyWhenOn) {
    World world;
    world.registerScene("One", 0, [](Scene& s) { s.create("one"); });
    world.registerScene("Two", 1, [](Scene& s) { s.create("two"); });
    world.loadSceneNow("One");
    auto& fade = world.service<SceneFade>();
    world.runFrame(0.1);
    EXPECT_EQ(fade.alpha(), 0);  // off until a window for a player turns it on
    fade.setEnabled(true);
    EXPECT_EQ(fade.alpha(), 0);  // nothing loaded since it was made

    world.time().setTimeScale(0);  // a paused game fades in all the same
    world.loadScene("Two", LoadMode::Waiting);
    world.runFrame(0.1);
    // The load is not held back: the scene is live in the frame after it was asked for.
    ASSERT_EQ(world.activeScene()->name(), "Two");
    world.runFrame(0.1);
    EXPECT_FLOAT_EQ(fade.alpha(), 1);
    EXPECT_FLOAT_EQ(fade.alpha(), 1);  // once a frame: asking again changes nothing
    world.runFrame(SceneFade::kInSeconds / 2);
    EXPECT_FLOAT_EQ(fade.alpha(), 0.25f);
    world.runFrame(SceneFade::kInSeconds / 2);
    EXPECT_FLOAT_EQ(fade.alpha(), 0);

    world.loadScene("One", LoadMode::Waiting);
    world.runFrame(0.1);
    world.runFrame(0.1);
    fade.setEnabled(false);
    EXPECT_EQ(fade.alpha(), 0);
}
