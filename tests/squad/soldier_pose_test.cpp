// The soldier's pose: the stride follows the ground covered, aiming brings the rifle up, a shot
// flashes once, and the dead body lies on the ground with all its parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "platform/engine/render_model.h"
#include "platform/squad/aim_rotation.h"
#include "platform/squad/ragdoll_body.h"
#include "platform/squad/soldier_gun.h"
#include "platform/squad/soldier_pose.h"
#include "tests/squad/squad_fixture.h"

using namespace squad;
using squad_test::SquadWorld;

namespace {

// Moves, aims, fires or kills a soldier, steps the world frame by frame and measures where his
// joints and drawn parts end up. Inputs are set between frames and results read after at least one
// more, because the pose is worked out while a frame runs. Rotations are compared as a single
// angle, and whole bodies by the lowest and highest point gathered over the tree of parts. The
// last test instead compares joints bit for bit with those of a second, undisturbed soldier.
constexpr double kFrame = 1.0 / 60;

// The w of a unit quaternion is the cosine of half its angle: w = 0.5 gives 2 * 60 = 120 degrees.
// The absolute value makes q and -q, which are the same rotation, give the same angle, and the
// clamp keeps a w rounded just past 1 from turning acos into NaN.
float angleDegrees(engine::Quat q) { return 2.0f * std::acos(std::clamp(std::fabs(q.w), 0.0f, 1.0f)) * 57.29578f; }

// The lowest world height of the soldier's drawn parts as shaped, and the highest their boxes reach.
struct Extent {
    // Both start at the far end of the range so that the first drawn part replaces them. lowest()
    // is needed for the high side, as min() of a float is a small positive number.
    float low = std::numeric_limits<float>::max();
    float high = std::numeric_limits<float>::lowest();
};
void reach(const engine::GameObject& o, Extent& e) {
    if (const auto* mesh = o.getComponent<engine::MeshRenderer>(); mesh && mesh->enabled() && o.activeInHierarchy()) {
        const engine::Transform& t = o.transform();
        // The three bits of c pick the sides of the box: c = 5, binary 101, is the corner at +x,
        // -y, +z.
        for (int c = 0; c < 8; ++c) {
            engine::Vec3 corner{(c & 1 ? 0.5f : -0.5f) * mesh->size.x, (c & 2 ? 0.5f : -0.5f) * mesh->size.y,
                                (c & 4 ? 0.5f : -0.5f) * mesh->size.z};
            // Box corners can stick out past the shape inside them, so this height is an upper
            // bound, which suits the checks that nothing stands up too far.
            e.high = std::max(e.high, (t.position() + t.rotation() * (mesh->centre + corner)).y);
        }
        e.low = std::min(e.low, lowestPointOf(*mesh).y);
    }
    // Outside the condition, so drawn parts below a joint that draws nothing itself are still
    // reached.
    for (const engine::GameObject* ch : o.children()) reach(*ch, e);
}

using PoseWorld = squad_test::PosedSoldierWorld;

TEST(SoldierPose, TheCycleFollowsTheGroundCoveredAndStandingStillBringsTheFeetTogether) {
    // Twice as fast covers the same ground in half the frames and ends at the same place in
    // the cycle, as long as the stride is the same (both walking).
    auto cycleAfter = [](float metres, int frames) {
        // A new world for each call, so both walks start from the same point in the cycle.
        PoseWorld w;
        for (int i = 0; i < frames; ++i) {
            w.s.root->transform().setLocalPosition(w.s.root->transform().localPosition() +
                                                   engine::Vec3{0, 0, metres / static_cast<float>(frames)});
            w.world.runFrame(kFrame);
        }
        return w.pose->cycle();
    };
    // 1.3 m in 120 frames is 0.65 m/s, in 90 frames about 0.87 m/s.
    EXPECT_NEAR(cycleAfter(1.3f, 120), cycleAfter(1.3f, 90), 0.02f);
    // Rules out a cycle that never moves, which would also pass the comparison above.
    EXPECT_GT(cycleAfter(1.3f, 120), 0.05f);

    PoseWorld w;
    w.world.runFrame(kFrame);
    const engine::Quat standing = w.part(joints::kHipLeft).transform().localRotation();
    for (int i = 0; i < 60; ++i) {
        // 0.03 m a frame is 1.8 m/s, kept up for one second.
        w.s.root->transform().setLocalPosition(w.s.root->transform().localPosition() + engine::Vec3{0, 0, 0.03f});
        w.world.runFrame(kFrame);
    }
    EXPECT_GT(w.pose->swing(), 0.9f);
    EXPECT_GT(angleDegrees(w.part(joints::kHipLeft).transform().localRotation() * standing.inverse()), 5.0f);
    w.run(1.0);
    // Exactly zero: the swing must finish fading out, not just come close.
    EXPECT_EQ(w.pose->swing(), 0.0f);
    EXPECT_LT(angleDegrees(w.part(joints::kHipLeft).transform().localRotation() * standing.inverse()), 0.01f);
    // Compared with the left hip's standing rotation on purpose: feet together means both hips
    // turn alike.
    EXPECT_LT(angleDegrees(w.part(joints::kHipRight).transform().localRotation() * standing.inverse()), 0.01f);
}

TEST(SoldierPose, AimingRaisesTheRifleToTheShoulderWithTheMuzzleLevel) {
    PoseWorld w;
    w.run(0.5);
    engine::GameObject& rifle = w.part("lookRifle");
    const float carriedAt = rifle.transform().position().y;
    // The y of a unit forward vector is the sine of its pitch, so -0.3 is about 17 degrees below
    // level. The 0.05 allowed when aiming is about 3 degrees.
    EXPECT_LT(rifle.transform().forward().y, -0.3f) << "carried low, muzzle down";

    w.s.aim->aimAt({0, 1.4f, 20});
    w.run(1.0);
    EXPECT_EQ(w.pose->aimBlend(), 1.0f);
    EXPECT_GT(rifle.transform().position().y, carriedAt + 0.08f);
    EXPECT_GT(rifle.transform().position().y, 1.3f) << "at the shoulder, near the eyes";
    EXPECT_NEAR(rifle.transform().forward().y, 0.0f, 0.05f);
    EXPECT_GT(rifle.transform().forward().z, 0.99f);

    w.s.aim->stopAiming();
    w.run(1.0);
    EXPECT_NEAR(rifle.transform().position().y, carriedAt, 0.01f) << "lowered again";
}

TEST(SoldierPose, AShotShowsTheMuzzleFlashOnceForAnInstantAtTheMuzzle) {
    PoseWorld w;
    w.run(0.2);
    auto* flash = w.part(joints::kMuzzleFlash).getComponent<engine::MeshRenderer>();
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->material.emissive);
    EXPECT_FALSE(flash->enabled());
    // Beyond the barrel's end, ahead of the soldier.
    EXPECT_GT(w.part(joints::kMuzzleFlash).transform().position().z,
              w.part("lookRifleBarrel").transform().position().z);

    ASSERT_TRUE(w.s.gun->ready());
    w.s.gun->fire({0, 1.5f, 0}, {0, 0, 1});
    int shownFrames = 0, runs = 0;
    bool was = false;
    for (int i = 0; i < 60; ++i) {
        w.world.runFrame(kFrame);
        // Counts each change from dark to lit, so a flash that flickered off and on again would
        // give 2 even with the right number of lit frames.
        if (flash->enabled() && !was) ++runs;
        shownFrames += flash->enabled() ? 1 : 0;
        was = flash->enabled();
        if (i == 0) {
            EXPECT_TRUE(flash->enabled()) << "the frame after the shot";
        }
    }
    EXPECT_EQ(runs, 1);
    // 50 ms is three frames of 16.7 ms; one frame either way is allowed for where the shot falls
    // between frames.
    EXPECT_GE(shownFrames, 2);  // about 50 ms at 60 frames a second
    EXPECT_LE(shownFrames, 4);
}

TEST(SoldierPose, TheDeadLieOnTheGroundNeitherSunkIntoItNorFloating) {
    struct Case {
        engine::Vec3 feet;
        float yaw;
        bool aiming;
    };
    const Case cases[] = {{{0, 0, 0}, 0, false}, {{5, 3, -2}, 90, true}, {{-4, 0.5f, 7}, 215, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("feet at height " + std::to_string(c.feet.y) + ", yaw " + std::to_string(c.yaw));
        PoseWorld w(c.feet, c.yaw);
        // The point lies straight ahead of him, so aiming does not pull him away from the case's
        // yaw.
        if (c.aiming) w.s.aim->aimAt(w.s.root->transform().position() + w.s.root->transform().forward() * 10.0f);
        w.run(0.5);
        Extent standing;
        reach(*w.s.root, standing);
        EXPECT_NEAR(standing.low, c.feet.y, 0.03f);
        EXPECT_GT(standing.high, c.feet.y + 1.8f);

        // An empty hit gives no direction for the fall.
        w.s.health->applyDamage(1000, {});
        w.run(2.0);
        ASSERT_EQ(w.pose->deadBlend(), 1.0f);
        // Measured from his feet, since the cases stand at heights 0, 3 and 0.5.
        const float head = w.s.head->transform().position().y - c.feet.y;
        EXPECT_GT(head, 0.1f) << "the head is not in the ground";
        EXPECT_LT(head, 0.3f) << "the head rests on the ground";
        Extent lying;
        reach(*w.s.root, lying);
        EXPECT_GT(lying.low, c.feet.y - 0.02f) << "a part sinks into the ground";
        EXPECT_LT(lying.low, c.feet.y + 0.05f) << "the body floats";
        EXPECT_LT(lying.high, c.feet.y + 0.6f) << "a part stands up from the body";
    }
}

}  // namespace

// A standing soldier's pose is not worked out again while nothing it comes from has changed;
// whatever else moves a joint, or a tuning value changed, must still show in the next frame,
// exactly as in a soldier whose pose has no past.
TEST(SoldierPose, AStandingPoseFollowsEveryChangeOfItsJointsAndTuning) {
    struct Case {
        const char* name;
        // Applied once, between two frames, to a soldier whose pose has settled.
        std::function<void(PoseWorld&)> change;
    };
    const Case cases[] = {
        {"a hip turned by something else",
         [](PoseWorld& w) { w.part(joints::kHipLeft).transform().setLocalRotation(engine::Quat::euler(40, 0, 0)); }},
        {"the shoulders moved by something else",
         [](PoseWorld& w) {
             engine::Transform& t = w.part(joints::kShoulders).transform();
             t.setLocalPosition(t.localPosition() + engine::Vec3{0, 0.3f, 0});
         }},
        {"the muzzle flash switched on by something else",
         [](PoseWorld& w) { w.part(joints::kMuzzleFlash).getComponent<engine::MeshRenderer>()->setEnabled(true); }},
        {"the carry pitch tuned", [](PoseWorld& w) { w.pose->carryPitchDegrees = 10; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PoseWorld w;
        w.world.runFrame(kFrame);
        for (int i = 0; i < 30; ++i) w.world.runFrame(kFrame);  // settled: the pose stands
        k.change(w);
        w.world.runFrame(kFrame);
        // A fresh soldier given the same tuning, posed once.
        PoseWorld fresh;
        // Set before the first frame, so this soldier has never been posed with another value. In
        // the cases that leave the tuning alone it merely copies the default.
        fresh.pose->carryPitchDegrees = w.pose->carryPitchDegrees;
        // The changed soldier has run 1 + 30 + 1 = 32 frames and this one 31. They can still match
        // exactly because a standing pose must not depend on how long he has stood.
        for (int i = 0; i < 31; ++i) fresh.world.runFrame(kFrame);
        for (std::string_view joint : {joints::kHipLeft, joints::kHipRight, joints::kShoulders}) {
            const engine::Transform& a = w.part(joint).transform();
            const engine::Transform& b = fresh.part(joint).transform();
            // Compared by bits, with no tolerance, so even a tiny remainder of the disturbance
            // fails.
            EXPECT_TRUE(engine::sameBits(a.localRotation(), b.localRotation())) << joint;
            EXPECT_TRUE(engine::sameBits(a.localPosition(), b.localPosition())) << joint;
        }
        // No shot is fired in any case, so the flash must be dark, including where the case itself
        // switched it on a frame earlier.
        EXPECT_FALSE(w.part(joints::kMuzzleFlash).getComponent<engine::MeshRenderer>()->enabled());
    }
}
