// The gun in hand kicks, flashes, dips and bobs, and always comes back to its rest pose.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/fps/gun_models.h"
#include "platform/fps/gun_motion.h"
#include "tests/fps/fps_world.h"

using namespace fps_test;

namespace {
fps::GunMotion& motionOf(FpsWorld& w) {
    return *w.camera().gameObject().findChild(fps::kGunInViewName)->getComponent<fps::GunMotion>();
}
float offRest(fps::GunMotion& m) { return (m.transform().localPosition() - m.restPosition()).length(); }
}  // namespace

TEST(GunMotion, AShotKicksTheGunAndItSettlesBackToRest) {
    FpsWorld w({}, 3);
    w.frames(2);
    fps::GunMotion& m = motionOf(w);
    EXPECT_FLOAT_EQ(offRest(m), 0);
    ASSERT_TRUE(w.weapons().fire());
    w.frames(1);
    EXPECT_GT(m.kick(), 0.8f);
    // Back toward the eye and up.
    EXPECT_LT(m.transform().localPosition().z, m.restPosition().z - 0.03f);
    EXPECT_GT(m.transform().localPosition().y, m.restPosition().y);
    w.frames(9);  // 0.15 s: past the recovery
    EXPECT_FLOAT_EQ(m.kick(), 0);
    EXPECT_NEAR(offRest(m), 0, 1e-6f);
}

TEST(GunMotion, TheMuzzleFlashShowsForOneShotThenHides) {
    FpsWorld w({}, 0);
    w.frames(2);
    fps::GunMotion& m = motionOf(w);
    EXPECT_FALSE(m.flashShown());
    ASSERT_TRUE(w.weapons().fire());
    w.frames(1);
    EXPECT_TRUE(m.flashShown());
    w.frames(5);  // 0.1 s: well past the flash, no second shot
    EXPECT_FALSE(m.flashShown());
    // Only the held gun's flash ever shows, and a zoomed view shows none.
    w.weapons().give(5);
    w.frames(20);
    w.events().zoom.tryStart();
    w.frames(1);
    ASSERT_TRUE(w.weapons().fire());
    w.frames(1);
    EXPECT_FALSE(m.flashShown());
}

TEST(GunMotion, AReloadDipsTheGunAndBringsItBack) {
    FpsWorld w({}, 0);
    w.frames(2);
    fps::GunMotion& m = motionOf(w);
    auto& guns = w.weapons();
    while (guns.state(0).magazine > 0) {
        guns.fire();
        w.frames(30);
    }
    ASSERT_TRUE(guns.reload() || guns.reloading());
    const double reload = guns.currentSpec().reloadTime;
    w.frames(static_cast<int>(reload / 2 / kFrame));
    EXPECT_GT(m.dip(), 0.9f);
    EXPECT_LT(m.transform().localPosition().y, m.restPosition().y - 0.15f);
    w.frames(static_cast<int>(reload / 2 / kFrame) + 2);
    EXPECT_FALSE(guns.reloading());
    EXPECT_NEAR(offRest(m), 0, 1e-6f);
}

TEST(GunMotion, WalkingSwaysTheGunAndStandingStillSettlesIt) {
    FpsWorld w({}, 0);
    w.frames(2);
    fps::GunMotion& m = motionOf(w);
    w.axes(0, 1);
    float widest = 0;
    for (int i = 0; i < 60; ++i) {
        w.frames(1);
        widest = std::max(widest, std::abs(m.transform().localPosition().x - m.restPosition().x));
    }
    EXPECT_GT(widest, 0.005f);
    w.axes(0, 0);
    w.frames(120);
    EXPECT_NEAR(offRest(m), 0, 1e-3f);
}

TEST(GunMotion, TheMuzzleIsAtTheFarEndOfEachBarrel) {
    // The long guns reach further than the short ones, and every muzzle is ahead of the grip.
    EXPECT_GT(fps::muzzlePoint(5).z, fps::muzzlePoint(3).z);
    EXPECT_GT(fps::muzzlePoint(3).z, fps::muzzlePoint(0).z);
    for (int gun = 0; gun < fps::kGunCount; ++gun) EXPECT_GT(fps::muzzlePoint(gun).z, 0.1f) << gun;
}
