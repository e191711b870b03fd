// The pose arithmetic: blends stay between their poses with weights that sum to one, and the
// limb reach puts a foot where it was sent, whichever way the engine turns.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/squad/skeleton.h"

using namespace squad;

namespace {

Pose sample(float scale) {
    Pose p;
    for (int i = 0; i < kJointCount; ++i)
        p.turn[static_cast<std::size_t>(i)] = {scale * (i + 1), -scale * 2, scale * 0.5f * i};
    p.pelvisShift = {0, -0.1f * scale, 0};
    p.shouldersShift = {0, 0.2f * scale, -0.05f * scale};
    return p;
}

TEST(Skeleton, ABlendSweepsEveryJointFromOnePoseToTheOtherWithoutOvershoot) {
    const Pose a = sample(1), b = sample(-3);
    const Pose both[] = {a, b};
    Pose last = a;
    for (int step = 0; step <= 20; ++step) {
        const float w = step / 20.0f;
        const float weights[] = {1 - w, w};
        const Pose p = blend(both, weights);
        for (std::size_t j = 0; j < p.turn.size(); ++j) {
            SCOPED_TRACE(std::string(jointName(static_cast<Joint>(j))) + " at weight " + std::to_string(w));
            const engine::Vec3 want = engine::lerp(a.turn[j], b.turn[j], w);
            EXPECT_NEAR(p.turn[j].x, want.x, 1e-4f);
            EXPECT_NEAR(p.turn[j].y, want.y, 1e-4f);
            EXPECT_NEAR(p.turn[j].z, want.z, 1e-4f);
            // A small step of weight is a small step of angle: no snap along the way.
            EXPECT_LE(std::fabs(p.turn[j].x - last.turn[j].x), std::fabs(a.turn[j].x - b.turn[j].x) / 20 + 1e-4f);
        }
        EXPECT_NEAR(p.pelvisShift.y, engine::lerp(a.pelvisShift, b.pelvisShift, w).y, 1e-5f);
        EXPECT_NEAR(mix(a, b, w).shouldersShift.z, p.shouldersShift.z, 1e-5f);
        last = p;
    }
}

TEST(Skeleton, WeightsAreScaledToSumToOneAndBadWeightsCountAsNone) {
    const Pose a = sample(1), b = sample(-3), c = sample(5);
    const Pose three[] = {a, b, c};
    struct Case {
        const char* name;
        std::vector<float> weights;
        float wantX;  // the pelvis joint's x turn
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"already summing to one", {0.5f, 0.5f, 0}, -1},
        {"twice as heavy, same blend", {1, 1, 0}, -1},
        {"one pose alone", {0, 0, 7}, 5},
        {"negative and NaN weights ignored", {-4, nan, 2}, 5},
        {"no weight left: the rest pose", {0, -1, nan}, 0},
        {"fewer weights than poses", {3}, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_NEAR(blend(three, k.weights)[Joint::Pelvis].x, k.wantX, 1e-4f);
    }
    // A layer adds on top, scaled.
    EXPECT_NEAR(addLayer(a, b, 0.5f)[Joint::Spine].x, a[Joint::Spine].x + 0.5f * b[Joint::Spine].x, 1e-5f);
}

// The leg, turned by the engine's own rotations, ends where it was sent, knee forward.
TEST(Skeleton, TheLimbReachPutsTheFootOnItsTargetAndBendsTheKneeForward) {
    struct Case {
        float forward, down;
        bool reachable;
    };
    const Case cases[] = {{0, 0.83f, true},   {0.3f, 0.79f, true}, {-0.35f, 0.73f, true},
                          {0.1f, 0.5f, true}, {0.2f, 2.0f, false}, {-1.5f, 0.2f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("forward " + std::to_string(c.forward) + ", down " + std::to_string(c.down));
        const LimbTurn t = reachInPlane(c.forward, c.down, kThigh, kShin);
        const engine::Quat hip = engine::Quat::euler(t.upper, 0, 0);
        const engine::Quat knee = hip * engine::Quat::euler(t.lower, 0, 0);
        const engine::Vec3 kneeAt = hip * engine::Vec3{0, -kThigh, 0};
        const engine::Vec3 foot = kneeAt + knee * engine::Vec3{0, -kShin, 0};
        if (c.reachable) {
            EXPECT_NEAR(foot.z, c.forward, 1e-3f);
            EXPECT_NEAR(foot.y, -c.down, 1e-3f);
            // The knee sits ahead of the line from hip to foot.
            const float lineZ = c.forward * (-kneeAt.y / c.down);
            EXPECT_GT(kneeAt.z, lineZ - 1e-4f);
        } else {
            const engine::Vec3 want = engine::Vec3{0, -c.down, c.forward}.normalized();
            EXPECT_GT(engine::dot(foot.normalized(), want), 0.999f) << "pointed straight at it";
        }
    }
    // The sole turned back by the sum stays level.
    const LimbTurn t = reachInPlane(0.25f, 0.78f, kThigh, kShin);
    const engine::Quat sole = engine::Quat::euler(t.upper, 0, 0) * engine::Quat::euler(t.lower, 0, 0) *
                              engine::Quat::euler(-(t.upper + t.lower), 0, 0);
    EXPECT_GT((sole * engine::Vec3{0, 0, 1}).z, 0.9999f);
}

TEST(Skeleton, TheShortestRotationTakesOneDirectionOntoTheOther) {
    const engine::Vec3 pairs[][2] = {{{0, -1, 0}, {0, 0, 1}},
                                     {{0, -1, 0}, {0.3f, -0.2f, 0.9f}},
                                     {{1, 0, 0}, {1, 0, 0}},
                                     {{0, -1, 0}, {0, 1, 0}},
                                     {{0, 0, 1}, {-1, 0, 0}}};
    for (const auto& p : pairs) {
        const engine::Vec3 got = rotationBetween(p[0], p[1]) * p[0].normalized();
        EXPECT_GT(engine::dot(got, p[1].normalized()), 0.9999f);
    }
}

}  // namespace
