// The gun in hand kicks, flashes, dips and bobs, and always comes back to its rest pose.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/fps/gun_models.h"
#include "platform/fps/gun_motion.h"
#include "platform/fps/gun_table.h"
#include "tests/fps/fps_world.h"

using namespace fps_test;

namespace {
// Plays the shooter kit frame by frame and watches what the gun in view does. Each test builds its
// own world with a gun in hand, runs two frames before taking a reading, then fires, reloads or
// walks and samples the pose as frames pass. The models hang under one view object in the order of
// their gun numbers, which is how this helper picks one, and the motion is read from the view
// object itself.
engine::GameObject& heldModel(FpsWorld& w, int gun) {
    engine::GameObject* view = w.camera().gameObject().findChild(fps::kGunInViewName);
    return *view->children()[static_cast<std::size_t>(gun)];
}
fps::GunMotion& motionOf(FpsWorld& w) {
    return *w.camera().gameObject().findChild(fps::kGunInViewName)->getComponent<fps::GunMotion>();
}
// Measures position only: a gun rolled in place would still read 0.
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
    // `m` stays good after the change of gun, because the motion sits on the view object and not
    // on a model.
    w.frames(20);
    w.events().zoom.tryStart();
    w.frames(1);
    ASSERT_TRUE(w.weapons().fire());
    w.frames(1);
    EXPECT_FALSE(m.flashShown());
}

TEST(GunMotion, AReloadRollsTheGunOverAndBringsItBack) {
    FpsWorld w({}, 0);
    w.frames(2);
    fps::GunMotion& m = motionOf(w);
    auto& guns = w.weapons();
    // Watches the magazine and not the result of `fire`, so a refused shot is simply tried again
    // half a second later.
    while (guns.state(0).magazine > 0) {
        guns.fire();
        w.frames(30);
    }
    // Either a reload starts here or one is already under way; both will do.
    ASSERT_TRUE(guns.reload() || guns.reloading());
    const double reload = guns.currentSpec().reloadTime;
    // The cast drops part of a frame: a reload of 1.55 s gives 46.5, so 46 frames, just short of
    // the middle.
    w.frames(static_cast<int>(reload / 2 / kFrame));
    EXPECT_GT(m.dip(), 0.9f);
    // Rolled inward and lifted a little, so the magazine well faces the eye.
    EXPECT_GT(std::remainder(m.transform().localRotation().eulerAngles().z, 360.0f), 20.0f);
    EXPECT_GT(m.transform().localPosition().y, m.restPosition().y + 0.02f);
    // The two extra frames make up for both halves being cut: 46 + 46 + 2 = 94 covers the 93
    // frames of a 1.55 s reload.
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
        // The widest of a second's samples, as a sway passes through the middle and a single frame
        // could catch it there.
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

TEST(GunMotion, EachShotRunsTheSlideOrBoltBackAndHomeWithinTheFireInterval) {
    // Gun 1 is left out: it has no slide, as the next test checks.
    for (int gun : {0, 2, 3, 4, 5}) {
        SCOPED_TRACE(gun);
        FpsWorld w({}, gun);
        w.frames(2);
        fps::GunMotion& m = motionOf(w);
        engine::GameObject& slide = *heldModel(w, gun).findChild(fps::kGunSlideName);
        EXPECT_FLOAT_EQ(slide.transform().localPosition().z, 0);
        ASSERT_TRUE(w.weapons().fire());
        float furthest = 0;
        // Rounded down so that no sample falls after the interval: 0.11 s is 6.6 frames, so 6.
        const int interval = static_cast<int>(fps::gunSpec(gun).fireInterval / kFrame);
        for (int i = 0; i < interval; ++i) {
            w.frames(1);
            // Back is toward -z, hence the sign. Sampling once a frame can miss the peak, so the
            // check below asks for only 0.6 of the travel.
            furthest = std::max(furthest, -slide.transform().localPosition().z);
        }
        EXPECT_GT(furthest, 0.6f * fps::slideTravel(gun));
        EXPECT_LE(furthest, fps::slideTravel(gun) + 1e-6f);
        // Home before the next shot could leave.
        EXPECT_FLOAT_EQ(m.slideBack(), 0);
        EXPECT_FLOAT_EQ(slide.transform().localPosition().z, 0);
    }
}

TEST(GunMotion, TheRevolversDrumTurnsAChamberPerShot) {
    FpsWorld w({}, 1);
    w.frames(2);
    fps::GunMotion& m = motionOf(w);
    engine::GameObject& drum = *heldModel(w, 1).findChild(fps::kGunCylinderName);
    EXPECT_EQ(heldModel(w, 1).findChild(fps::kGunSlideName), nullptr);
    for (int shot = 1; shot <= 6; ++shot) {
        ASSERT_TRUE(w.weapons().fire());
        w.frames(30);
        // About the barrel's axis only, one sixth of a turn each.
        const engine::Vec3 spun = drum.transform().localRotation() * engine::Vec3{0, 1, 0};
        // Turning straight up by an angle t about z gives (-sin t, cos t), so this recovers t:
        // (-0.866, 0.5) reads as 60.
        const float degrees = std::atan2(-spun.x, spun.y) * engine::kRadToDeg;
        // Compared modulo a full turn, so the sixth shot passes whether the drum reads 360 or 0.
        EXPECT_NEAR(std::remainder(m.drumTurn() - 60.0f * static_cast<float>(shot), 360.0f), 0, 1e-3f) << shot;
        // Shows only that the drawn drum rests on some chamber; which one is settled by `drumTurn`
        // above.
        EXPECT_NEAR(std::abs(std::remainder(degrees, 60.0f)), 0, 0.05f) << shot;
        EXPECT_NEAR(spun.z, 0, 1e-5f);
    }
}

TEST(GunMotion, AReloadTakesTheMagazineOutAndPutsItBackByItsEnd) {
    for (int gun : {0, 2, 3, 4, 5}) {
        SCOPED_TRACE(gun);
        FpsWorld w({}, gun);
        w.frames(2);
        fps::GunMotion& m = motionOf(w);
        auto& guns = w.weapons();
        engine::GameObject& magazine = *heldModel(w, gun).findChild(fps::kGunMagazineName);
        // Spends a round first, so the magazine is not full when the reload is asked for.
        ASSERT_TRUE(guns.fire());
        w.frames(30);
        ASSERT_TRUE(guns.reload());
        const int frames = static_cast<int>(guns.currentSpec().reloadTime / kFrame);
        bool wentOut = false, cameBack = false;
        float lowest = 0;
        for (int i = 0; i < frames + 2; ++i) {
            w.frames(1);
            lowest = std::min(lowest, magazine.transform().localPosition().y);
            if (!magazine.activeSelf()) wentOut = true;
            // Must be seen again before it is home, and only after it was hidden; without
            // `wentOut` the way out would count as the way back.
            if (wentOut && magazine.activeSelf() && m.magazineOut() > 0) cameBack = true;
        }
        EXPECT_TRUE(wentOut);
        EXPECT_TRUE(cameBack);
        EXPECT_LT(lowest, -0.15f);
        EXPECT_FALSE(guns.reloading());
        EXPECT_TRUE(magazine.activeSelf());
        EXPECT_FLOAT_EQ(magazine.transform().localPosition().y, 0);
    }
}
