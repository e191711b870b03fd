// Zoom, jump and run as activities: when they refuse, and what starting and stopping them does.
#include <gtest/gtest.h>

#include "platform/fps/gun_table.h"
#include "tests/fps/fps_world.h"

using namespace fps_test;

// The gun index passed to the world picks the zoomed view: gun 3 starts in hand, so its zoomFov is
// the target. The default field of view is read first, because the stop must bring back exactly
// that value.
TEST(ZoomActivity, NarrowsTheViewToTheGunsZoomAndWaitsBetweenToggles) {
    FpsWorld w({}, 3);
    w.frames(1);
    auto& zoom = w.events().zoom;
    const float wide = w.camera().defaultFieldOfView;
    ASSERT_FLOAT_EQ(w.camera().fieldOfView, wide);

    ASSERT_TRUE(zoom.tryStart());
    EXPECT_TRUE(zoom.active());
    EXPECT_FLOAT_EQ(w.camera().fieldOfView, fps::gunSpec(3).zoomFov);
    // No frame runs between the start and this read, so the clock still shows the start time and
    // the sum can be compared exactly.
    const double now = w.world.time().time;
    EXPECT_DOUBLE_EQ(zoom.nextAllowedStartTime(), now + w.events().zoomCooldown);
    EXPECT_FALSE(zoom.tryStart());  // already zoomed

    zoom.stop();
    EXPECT_FALSE(zoom.active());
    EXPECT_FLOAT_EQ(w.camera().fieldOfView, wide);
    // The zoom is no longer active here, so this refusal comes from the wait alone, not from the
    // check that refused the earlier attempt.
    EXPECT_FALSE(zoom.tryStart());  // too soon after the stop
    // The cast drops any part frame and the 2 makes up for it: a cooldown of 0.25 s would give 15
    // + 2 = 17 frames.
    w.frames(static_cast<int>(w.events().zoomCooldown / kFrame) + 2);
    EXPECT_TRUE(zoom.tryStart());

    // A gun taken in hand while zoomed brings its own zoom.
    w.weapons().give(5);
    w.frames(1);
    EXPECT_FLOAT_EQ(w.camera().fieldOfView, fps::gunSpec(5).zoomFov);
}

TEST(Activities, AForcedPauseHoldsTheNextStartBack) {
    FpsWorld w;
    w.frames(1);
    auto& run = w.events().run;
    ASSERT_TRUE(run.tryStart());
    EXPECT_TRUE(w.body().running());
    // The argument is a pause in seconds. The 33 frames below last 0.55 s, just past the 0.5 s,
    // which alone would take 30 frames.
    run.stop(0.5);
    EXPECT_FALSE(w.body().running());
    EXPECT_FALSE(run.tryStart());
    w.frames(33);
    EXPECT_TRUE(run.tryStart());
    // Stopping what is not going changes nothing.
    w.events().jump.stop(10);
    // The jump was never started, so the 10 s pause given to its stop must not be recorded; if it
    // were, this start would be refused.
    EXPECT_TRUE(w.events().jump.tryStart());
}

TEST(Activities, JumpAndRunRefuseOnceTheBodyIsLocked) {
    FpsWorld w;
    w.frames(1);
    w.body().lockMovement();
    EXPECT_FALSE(w.events().jump.tryStart());
    EXPECT_FALSE(w.events().run.tryStart());
    EXPECT_TRUE(w.events().zoom.tryStart());
}

TEST(Activities, ACopiedPlayerActsOnItsOwnParts) {
    FpsWorld w;
    w.frames(1);
    engine::GameObject& copy = w.scene().instantiate(*w.player, {10, 0, 0}, {});
    w.frames(1);
    auto* copyEvents = copy.getComponent<fps::PlayerEventHandler>();
    ASSERT_NE(copyEvents, nullptr);
    ASSERT_TRUE(copyEvents->run.tryStart());
    EXPECT_TRUE(copy.getComponent<fps::PlayerController>()->running());
    // If the copied handler still drove the controller it was copied from, the original body would
    // be running here instead of the copy.
    EXPECT_FALSE(w.body().running());
}
