// The player's body among the level's boxes: walls, ledges, gravity, jumps and turning.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/engine/control_names.h"
#include "platform/engine/input_control.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_pointer.h"
#include "tests/fps/fps_world.h"

using namespace fps_test;

TEST(PlayerMovement, WalkingIntoAWallStopsAtItsFaceAndSlidesAlongIt) {
    // The wall's near face is at z = 3.
    FpsWorld w([](engine::Scene& s) { solidBox(s, "wall", {0, 1, 3.5f}, {20, 2, 1}); });
    w.axes(0, 1);
    w.frames(120);
    const float radius = w.body().radius;
    EXPECT_NEAR(w.feet().z, 3 - radius, 0.02f);
    EXPECT_LE(w.feet().z + radius, 3.0f + 1e-4f);
    EXPECT_NEAR(w.feet().x, 0, 1e-4);

    // Pushing diagonally into it still carries the player sideways.
    w.axes(1, 1);
    w.frames(30);
    EXPECT_GT(w.feet().x, 1.0f);
    EXPECT_LE(w.feet().z + radius, 3.0f + 1e-4f);
}

TEST(PlayerMovement, NoFrameTimeCarriesThePlayerThroughAThinWall) {
    // A 10 cm wall whose near face is 1 m ahead; each frame time below is one frame of running
    // at it, from a hitch at the window's cap to a stopped debugger.
    for (double dt : {0.1, 0.5, 2.0, 5.0, 60.0}) {
        SCOPED_TRACE(dt);
        FpsWorld w([](engine::Scene& s) { solidBox(s, "wall", {0, 1, 1.05f}, {20, 2, 0.1f}); });
        w.frames(1);
        w.axes(0, 1);
        w.hold(engine::controls::kRun);
        w.frames(1);
        w.world.runFrame(dt);
        EXPECT_LE(w.feet().z + w.body().radius, 1.0f + 1e-4f);
    }
}

TEST(PlayerMovement, WalksAndRunsAtTheirSpeeds) {
    struct Case {
        bool run;
        float speed;
    };
    FpsWorld probe;
    for (Case c : {Case{false, probe.body().walkSpeed}, Case{true, probe.body().runSpeed}}) {
        SCOPED_TRACE(c.run ? "run" : "walk");
        FpsWorld w;
        w.frames(1);
        w.axes(0, 1);
        w.hold(engine::controls::kRun, c.run);
        w.frames(60);
        EXPECT_NEAR(w.feet().z, c.speed * 60 * kFrame, 0.05f);
    }
}

TEST(PlayerMovement, StepsOntoLowLedgesButNotOntoHighOnes) {
    struct Case {
        float top;
        bool climbs;
    };
    for (Case c : {Case{0.2f, true}, Case{0.6f, false}}) {
        SCOPED_TRACE(c.top);
        FpsWorld w([&](engine::Scene& s) { solidBox(s, "ledge", {0, c.top / 2, 5}, {4, c.top, 4}); });
        w.axes(0, 1);
        w.frames(90);
        if (c.climbs) {
            EXPECT_GT(w.feet().z, 3.5f);
            EXPECT_NEAR(w.feet().y, c.top, 1e-3);
        } else {
            EXPECT_NEAR(w.feet().z, 3 - w.body().radius, 0.02f);
            EXPECT_NEAR(w.feet().y, 0, 1e-3);
        }
    }
}

TEST(PlayerMovement, FallsUnderGravityAndJumpsOnlyFromTheGround) {
    FpsWorld w;
    w.player->transform().setLocalPosition({0, 3, 0});
    w.frames(5);
    EXPECT_LT(w.feet().y, 3.0f);
    EXPECT_FALSE(w.body().grounded());
    EXPECT_FALSE(w.events().jump.tryStart());

    w.frames(120);
    EXPECT_NEAR(w.feet().y, 0, 1e-3);
    EXPECT_TRUE(w.body().grounded());

    ASSERT_TRUE(w.events().jump.tryStart());
    w.frames(10);
    const float risen = w.feet().y;
    EXPECT_GT(risen, 0.5f);
    // A fresh attempt in the air is refused and changes nothing.
    w.events().jump.stop();
    EXPECT_FALSE(w.events().jump.tryStart());
    EXPECT_FALSE(w.body().jump());

    w.frames(120);
    EXPECT_NEAR(w.feet().y, 0, 1e-3);
    EXPECT_TRUE(w.events().jump.tryStart());
}

// A frame longer than the body's steps can check (a day of script time while walking, a fall
// too fast for any step count) moves it only as far as they reach: it stays on the floor, and
// the step count never overflows.
TEST(PlayerMovement, AFrameBeyondWhatItsStepsCheckKeepsTheBodyOnTheFloor) {
    struct Case {
        const char* name;
        float gravity, maxFallSpeed, startHeight;
        double frameTime;
    };
    const Case cases[] = {
        {"a day-long frame, walking", 20.0f, 40.0f, 0, engine::kLongestFrame},
        {"a wild fall", 1e30f, std::numeric_limits<float>::infinity(), 3, kFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FpsWorld w;
        w.frames(2);
        w.player->transform().setLocalPosition({0, c.startHeight, 0});
        w.body().gravity = c.gravity;
        w.body().maxFallSpeed = c.maxFallSpeed;
        w.axes(0, 1);
        w.world.runFrame(c.frameTime);
        w.world.runFrame(c.frameTime);
        EXPECT_NEAR(w.feet().y, 0, 1e-3);
        EXPECT_TRUE(std::isfinite(w.feet().z));
        EXPECT_LT(w.feet().z, 20.0f);
        EXPECT_TRUE(w.body().grounded());
    }
}

TEST(PlayerMovement, HoldingJumpJumpsOnceUntilReleased) {
    FpsWorld w;
    w.frames(1);
    w.hold(engine::controls::kJump);
    std::vector<float> heights;
    for (int i = 0; i < 150; ++i) {
        w.frames(1);
        heights.push_back(w.feet().y);
    }
    // Up, down onto the floor, and then it stays there while the button is still held.
    EXPECT_GT(*std::max_element(heights.begin(), heights.end()), 0.5f);
    EXPECT_NEAR(heights.back(), 0, 1e-3);
    EXPECT_NEAR(heights[heights.size() - 30], 0, 1e-3);
    w.hold(engine::controls::kJump, false);
    w.frames(1);
    w.hold(engine::controls::kJump);
    w.frames(5);
    EXPECT_GT(w.feet().y, 0.1f);
}

TEST(PlayerMovement, AFrozenWorldHoldsThePlayerStill) {
    FpsWorld w;
    w.player->transform().setLocalPosition({0, 2, 0});
    w.world.time().setTimeScale(0);
    w.axes(1, 1);
    w.world.input().addLook({45, 0});
    w.frames(30);
    EXPECT_EQ(w.feet(), (engine::Vec3{0, 2, 0}));
    EXPECT_NEAR(w.body().yaw(), 0, 1e-3);
}

TEST(PlayerLook, TurnsTheBodyAndTiltsOnlyTheCameraWithinItsLimits) {
    FpsWorld w;
    w.frames(1);
    w.world.input().addLook({90, 30});
    w.frames(1);
    const engine::Vec3 ahead = w.player->transform().forward();
    EXPECT_NEAR(ahead.x, 1, 1e-4);
    EXPECT_NEAR(ahead.y, 0, 1e-4);
    // Looking up: the camera points above the horizon, the body stays upright.
    EXPECT_NEAR(w.body().pitch(), -30, 1e-3);
    EXPECT_GT(w.camera().transform().forward().y, 0.4f);
    EXPECT_NEAR(w.camera().transform().position().y, w.body().eyeHeight, 1e-3);

    w.world.input().addLook({0, 500});
    w.frames(1);
    EXPECT_NEAR(w.body().pitch(), w.body().minPitch, 1e-3);
    w.world.input().addLook({0, -1000});
    w.frames(1);
    EXPECT_NEAR(w.body().pitch(), w.body().maxPitch, 1e-3);

    // Walking follows the heading.
    w.axes(0, 1);
    w.frames(30);
    EXPECT_GT(w.feet().x, 1.0f);
    EXPECT_NEAR(w.feet().z, 0, 1e-3);
}

TEST(PlayerMovement, AHeadingGivenWithTiltIsStraightenedUpright) {
    FpsWorld w;
    w.player->transform().setLocalRotation(engine::Quat::euler(20, 90, 10));
    w.frames(1);
    const engine::Vec3 up = w.player->transform().up();
    EXPECT_NEAR(up.y, 1, 1e-4);
    EXPECT_NEAR(w.player->transform().forward().x, 1, 1e-3);
}

TEST(PlayerInput, TheMouseOnAPadStandsInForTouchesUntilItLetsGo) {
    struct Case {
        const char* what;
        int pointer;
        bool preset;  // simulateTouchWithMouse as set from outside
        bool simulatedWhileHeld;
    };
    // At 1920 x 1080 the pad at reference (-760, -120) from the centre is at screen (200, 660).
    const engine::Vec2 onPad{200, 660};
    const engine::Vec2 axes{0.5f, -1};
    for (Case c : {Case{"the mouse", engine::UiPointer::kMouse, false, true}, Case{"a finger", 1, false, false},
                   Case{"the mouse, simulation already set", engine::UiPointer::kMouse, true, true}}) {
        SCOPED_TRACE(c.what);
        FpsWorld w([](engine::Scene& s) {
            engine::GameObject& pad = s.createUi("Run");
            pad.rect()->anchoredPosition = {-760, -120, 0};
            pad.rect()->size = {160, 160};
            pad.addComponent<engine::InputControl>().control = std::string(engine::controls::kRun);
            pad.addComponent<engine::Image>();
        });
        w.input().simulateTouchWithMouse = c.preset;
        w.axes(axes.x, axes.y);
        auto& pointer = w.world.service<engine::UiPointer>();
        w.world.atNextInputStep([&] { pointer.down(c.pointer, onPad); });
        w.frames(1);
        EXPECT_EQ(w.input().simulateTouchWithMouse, c.simulatedWhileHeld);
        EXPECT_TRUE(w.events().run.active());
        // Running with simulated touches drives straight ahead; a finger runs along the axes.
        EXPECT_EQ(w.input().moveInput(), (c.simulatedWhileHeld ? engine::Vec2{0, 1} : axes));

        w.world.atNextInputStep([&] { pointer.up(c.pointer, onPad); });
        w.frames(1);
        EXPECT_EQ(w.input().simulateTouchWithMouse, c.preset);
        EXPECT_FALSE(w.events().run.active());
    }
}
