// The look as it turns the player: sensitivity, invert-Y, aim assist for thumbs, the pointer
// claim; the keys' axes; the stored look settings' clamps; the ammunition figure.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/control_names.h"
#include "platform/engine/ui.h"
#include "platform/fps/aim_assist.h"
#include "platform/fps/ammo_counter.h"
#include "progress/keys.h"
#include "tests/fps/fps_world.h"

using namespace fps_test;

namespace {

// A soldier-sized target ahead of the player's eye (1.6 m), `right` metres to the side.
constexpr float kEye = 1.6f;

// Returns the degrees the body turned for one look, any aim assist included. The first frame lets
// the world settle before the heading is read. The look is queued between the two frames, so the
// second one applies it and the difference is the effect of a single frame.
float yawAfterLook(FpsWorld& w, engine::Vec2 look, engine::LookSource source) {
    w.frames(1);
    const float before = w.body().yaw();
    w.world.input().addLook(look, source);
    w.frames(1);
    return w.body().yaw() - before;
}

}  // namespace

TEST(AimAssist, PullsAThumbTowardASeenTargetOnly) {
    struct Case {
        const char* name;
        float targetX;  // metres right of the aim, 10 m ahead
        bool wall;      // a wall between the eye and the target
        engine::LookSource source;
        float lookX;
        float expectMin, expectMax;  // the yaw turned this frame, degrees
    };
    // A target 0.6 m right at 10 m lies 3.4 degrees off the crosshair: inside the pull.
    const Case cases[] = {
        {"thumb pulled toward a target right of the aim", 0.6f, false, engine::LookSource::Touch, 1.0f, 1.2f, 3.5f},
        {"no pull through a wall", 0.6f, true, engine::LookSource::Touch, 1.0f, 0.999f, 1.001f},
        {"the mouse is never helped", 0.6f, false, engine::LookSource::Mouse, 1.0f, 0.999f, 1.001f},
        {"a target far off the aim does not pull", 4.0f, false, engine::LookSource::Touch, 1.0f, 0.999f, 1.001f},
        {"a thumb over a target slows down", 0.0f, false, engine::LookSource::Touch, 2.0f, 1.0f, 1.6f},
        {"a still thumb is never moved", 0.6f, false, engine::LookSource::Touch, 0.0f, -1e-4f, 1e-4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world per case keeps headings and targets from carrying over. The wall spans x
        // from -3 to 3 and y from 0 to 3, so it covers the line from the eye at 1.6 m to the
        // target behind it.
        FpsWorld w([&](engine::Scene& s) {
            targetBox(s, "soldier", {c.targetX, kEye, 10});
            if (c.wall) solidBox(s, "wall", {0, 1.5f, 5}, {6, 3, 0.5f});
        });
        const float turned = yawAfterLook(w, {c.lookX, 0}, c.source);
        EXPECT_GE(turned, c.expectMin);
        EXPECT_LE(turned, c.expectMax);
    }
}

// The two targets lie about 1.7 degrees right and 5.1 degrees left of the aim, so the sign and
// size of the offset tell which one was chosen. Offsets are in degrees, positive to the right.
TEST(AimAssist, FindsTheNearestSeenTargetAndItsOffset) {
    FpsWorld w([](engine::Scene& s) {
        targetBox(s, "near aim", {0.3f, kEye, 10});
        targetBox(s, "farther off", {-0.9f, kEye, 10});
    });
    w.frames(1);
    engine::Vec2 offset;
    const engine::Transform& eye = w.camera().transform();
    ASSERT_TRUE(fps::findAimTarget(w.world, *w.player, eye, w.input().aimAssist, offset));
    EXPECT_NEAR(offset.x, std::atan2(0.3f, 10.0f) * 57.29578f, 0.05f);
    EXPECT_NEAR(offset.y, 0, 0.05f);

    // Switched off (the pause menu's toggle), nothing is bent.
    w.input().aimAssist.enabled = false;
    // The near target is still 1.7 degrees off the aim, so only the switch explains a turn of
    // exactly the 1 degree asked for.
    EXPECT_NEAR(yawAfterLook(w, {1, 0}, engine::LookSource::Touch), 1.0f, 1e-4);
}

TEST(LookSettings, SensitivityScalesAndInvertFlipsTheLook) {
    struct Case {
        float sensitivity;
        bool invert;
        float yaw, pitch;  // expected change for a look of (10, 10): pitch falls when looking up
    };
    // Sensitivity multiplies both axes and invert flips pitch alone: at 0.5 inverted, a look of
    // (10, 10) gives yaw 10 * 0.5 = 5 and pitch +5 instead of -5.
    for (Case c : {Case{1, false, 10, -10}, Case{2, false, 20, -20}, Case{0.5f, true, 5, 5}}) {
        SCOPED_TRACE(c.sensitivity);
        FpsWorld w;
        w.input().lookSensitivity = c.sensitivity;
        w.input().invertY = c.invert;
        w.frames(1);
        const float yaw = w.body().yaw(), pitch = w.body().pitch();
        w.world.input().addLook({10, 10});
        w.frames(1);
        EXPECT_NEAR(w.body().yaw() - yaw, c.yaw, 1e-3);
        EXPECT_NEAR(w.body().pitch() - pitch, c.pitch, 1e-3);
    }
}

// A stored number outside the range reads as the nearer bound, and any non-zero flag tried here
// counts as on. The last check keeps the default inside the range; otherwise a player who never
// touched the setting would get a different value.
TEST(LookSettings, StoredValuesAreClampedWhenRead) {
    namespace look = progress::look;
    struct Case {
        int stored, read;
    };
    for (Case c : {Case{100, 100}, Case{0, look::kSensitivityMin}, Case{-40, look::kSensitivityMin},
                   Case{5000, look::kSensitivityMax}, Case{look::kSensitivityMax, look::kSensitivityMax}})
        EXPECT_EQ(look::clampSensitivity(c.stored), c.read) << c.stored;
    EXPECT_FALSE(look::flagOn(0));
    EXPECT_TRUE(look::flagOn(1));
    EXPECT_TRUE(look::flagOn(7));
    EXPECT_EQ(look::clampSensitivity(look::kSensitivityDefault), look::kSensitivityDefault);
}

TEST(PointerCapture, ClaimedOnlyWhileThePlayerPlaysAtFullSpeed) {
    FpsWorld w;
    w.frames(2);
    EXPECT_TRUE(w.world.input().pointerCaptureWanted());
    w.world.time().setTimeScale(0);  // a pause
    w.frames(2);
    EXPECT_FALSE(w.world.input().pointerCaptureWanted());
    // Time runs again before the input is switched off, so the second loss of the claim can only
    // come from the input switch and not from the pause.
    w.world.time().setTimeScale(1);
    w.frames(2);
    EXPECT_TRUE(w.world.input().pointerCaptureWanted());
    w.input().setEnabled(false);  // a panel switched the player's input off
    w.frames(2);
    EXPECT_FALSE(w.world.input().pointerCaptureWanted());
}

TEST(HeldKeys, GiveTheMovementAxes) {
    struct Case {
        engine::HeldKeys keys;
        float x, y;
    };
    // C++ wants designators in declaration order, which here puts left before right, right before
    // back and back before ahead. Ahead and right together give (1, 1): the diagonal is not
    // shortened to length 1 at this stage.
    const Case cases[] = {
        {{}, 0, 0},
        {{.ahead = true}, 0, 1},
        {{.back = true}, 0, -1},
        {{.left = true}, -1, 0},
        {{.right = true, .ahead = true}, 1, 1},
        {{.back = true, .ahead = true}, 0, 0},  // opposite keys cancel
        {{.left = true, .right = true, .back = true}, 0, -1},
    };
    for (const Case& c : cases) {
        const engine::Vec2 a = engine::axesFromHeldKeys(c.keys);
        EXPECT_EQ(a.x, c.x);
        EXPECT_EQ(a.y, c.y);
    }
}

TEST(HeldKeys, APressBetweenTwoFramesIsSeenForOneFrame) {
    FpsWorld w;
    w.frames(1);
    const int before = w.weapons().shotsFired();
    // Press and release both arrive before the next frame, so by then the button is already up.
    // The press has to be remembered for that frame or a quick tap would fire nothing, and
    // forgotten afterwards or the 30 further frames would fire again.
    w.world.input().pressControl(engine::controls::kFire);
    w.world.input().setControl(engine::controls::kFire, false);
    w.frames(1);
    EXPECT_EQ(w.weapons().shotsFired(), before + 1);
    w.frames(30);
    EXPECT_EQ(w.weapons().shotsFired(), before + 1);
}

TEST(AmmoCounter, ShowsTheMagazineAndSpareRoundsOfTheGunInHand) {
    engine::Text* text = nullptr;
    FpsWorld w([&](engine::Scene& s) {
        auto& o = s.create("ammo");
        text = &o.addComponent<engine::Text>();
        o.addComponent<fps::AmmoCounter>().label = text;
    });
    w.frames(1);
    // Taken by value, so it keeps the counts from before the shot; the later check needs the old
    // magazine figure to subtract one round from. The reserve must not change, as firing draws on
    // the magazine only.
    const fps::GunState full = w.weapons().state(w.weapons().currentGun());
    EXPECT_EQ(text->text, fps::AmmoCounter::format(full.magazine, full.reserve, false));
    w.world.input().pressControl(engine::controls::kFire);
    w.world.input().setControl(engine::controls::kFire, false);
    w.frames(1);
    EXPECT_EQ(text->text, fps::AmmoCounter::format(full.magazine - 1, full.reserve, false));
    EXPECT_EQ(fps::AmmoCounter::format(7, 30, false), "7 / 30");
    EXPECT_EQ(fps::AmmoCounter::format(0, 30, true), "RELOADING");
}
