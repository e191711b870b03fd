// The walking grid: boxes a body bumps into block it, steps and overhangs do not, and a path
// goes round walls without cutting their corners.
#include <gtest/gtest.h>

#include <cmath>

#include "runner/playtest/nav_grid.h"

namespace {

using engine::Bounds;
using engine::Vec3;

constexpr float kRadius = 0.5f, kStep = 0.35f, kHead = 1.7f;

playtest::NavGrid gridOf(const std::vector<Bounds>& boxes) {
    return playtest::NavGrid::fromBoxes(boxes, kRadius, kStep, kHead);
}

// A square yard of 20 m with a low wall 2 m high across its middle, open at the east end.
std::vector<Bounds> yardWithWall() {
    return {
        {{-10, 0, -10}, {10, 3, -9.5f}},   {{-10, 0, 9.5f}, {10, 3, 10}},  // south, north
        {{-10, 0, -10}, {-9.5f, 3, 10}},   {{9.5f, 0, -10}, {10, 3, 10}},  // west, east
        {{-9.5f, 0, -0.5f}, {6, 2, 0.5f}},                                 // the wall, gap at x > 6
    };
}

float pathLength(Vec3 from, const std::vector<Vec3>& path) {
    float total = 0;
    for (const Vec3& p : path) {
        total += std::hypot(p.x - from.x, p.z - from.z);
        from = p;
    }
    return total;
}

TEST(NavGrid, OnlyBoxesBetweenStepAndHeadHeightBlock) {
    const std::vector<Bounds> boxes = {
        {{-1, 0, -1}, {1, 1, 1}},        // a crate: blocks
        {{4, 0, -1}, {6, 0.2f, 1}},      // a kerb under a step: walked over
        {{9, 2.0f, -1}, {11, 2.5f, 1}},  // a roof overhead: walked under
    };
    const playtest::NavGrid g = gridOf(boxes);
    EXPECT_FALSE(g.walkable({0, 0, 0}));
    EXPECT_FALSE(g.walkable({1.3f, 0, 0})) << "within the body's radius of the crate";
    EXPECT_TRUE(g.walkable({2.0f, 0, 0}));
    EXPECT_TRUE(g.walkable({5, 0, 0}));
    EXPECT_TRUE(g.walkable({10, 0, 0}));
    EXPECT_FALSE(g.walkable({NAN, 0, 0}));
}

TEST(NavGrid, APathGoesRoundAWallAndNeverThroughIt) {
    const playtest::NavGrid g = gridOf(yardWithWall());
    const Vec3 from{-5, 0, -5}, to{-5, 0, 5};
    const std::vector<Vec3> path = g.path(from, to);
    ASSERT_FALSE(path.empty());
    EXPECT_NEAR(path.back().x, to.x, playtest::NavGrid::kCell);
    EXPECT_NEAR(path.back().z, to.z, playtest::NavGrid::kCell);
    // Round the east end of the wall: much longer than the 10 m straight line.
    EXPECT_GT(pathLength(from, path), 25.0f);
    // Every leg between turning points keeps to walkable ground (sampled every 10 cm).
    Vec3 at = g.nearestWalkable(from);
    for (const Vec3& p : path) {
        const int steps = static_cast<int>(std::hypot(p.x - at.x, p.z - at.z) / 0.1f) + 1;
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            const Vec3 q{at.x + (p.x - at.x) * t, 0, at.z + (p.z - at.z) * t};
            ASSERT_TRUE(g.walkable(q)) << "at " << q.x << ", " << q.z;
        }
        at = p;
    }
}

TEST(NavGrid, AGoalInsideABoxIsReachedAtItsEdgeAndAWalledInGoalNotAtAll) {
    std::vector<Bounds> boxes = yardWithWall();
    boxes.push_back({{-3, 0, 3}, {-1, 3, 5}});
    const playtest::NavGrid g = gridOf(boxes);
    const std::vector<Vec3> toCrate = g.path({-5, 0, 7}, {-2, 0, 4});
    ASSERT_FALSE(toCrate.empty());
    EXPECT_TRUE(g.walkable(toCrate.back()));

    // Close the gap: the north half cannot be reached from the south.
    boxes.push_back({{6, 0, -0.5f}, {9.5f, 2, 0.5f}});
    const playtest::NavGrid closed = gridOf(boxes);
    EXPECT_TRUE(closed.path({-5, 0, -5}, {-5, 0, 5}).empty());
}

}  // namespace
