// The collider grid may name boxes a query cannot reach, but must never miss one that it can:
// wherever the boxes and the reach lie, however far they moved since the grid was laid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/engine/collider_grid.h"
#include "platform/engine/random.h"

using namespace engine;

namespace {

float between(Random& r, float lo, float hi) { return lo + (hi - lo) * r.value(); }

Bounds boxAround(Random& r, float spread, float largest) {
    const Vec3 c{between(r, -spread, spread), between(r, -2, 4), between(r, -spread, spread)};
    const Vec3 h{between(r, 0, largest), between(r, 0, 2), between(r, 0, largest)};
    return {c - h, c + h};
}

// What a slot list must hold: every slot whose box meets the reach, once, in slot order.
void expectCovers(const std::vector<Bounds>& boxes, const Bounds& reach, const std::vector<std::uint32_t>& near,
                  const char* what) {
    ASSERT_TRUE(std::is_sorted(near.begin(), near.end())) << what;
    ASSERT_EQ(std::adjacent_find(near.begin(), near.end()), near.end()) << what << ": a slot twice";
    for (std::uint32_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i].overlaps(reach) || reach.overlaps(boxes[i])) {
            EXPECT_TRUE(std::binary_search(near.begin(), near.end(), i)) << what << ": box " << i << " missed";
        }
    }
}

}  // namespace

TEST(ColliderGrid, NamesEveryBoxAQueryCanMeetAsBoxesMoveAnywhere) {
    struct Case {
        const char* name;
        float spread;      // where the boxes stand when the grid is laid
        float moveSpread;  // where they go afterwards
        float largest;     // half size
    };
    const Case cases[] = {
        {"a level of small boxes", 40, 40, 2},
        {"boxes that leave the grid", 10, 400, 2},
        {"a few boxes as big as the level", 30, 30, 60},
        {"all boxes on one spot", 0, 0, 0.5f},
    };
    for (const Case& k : cases) {
        Random r(7);
        std::vector<Bounds> boxes;
        for (int i = 0; i < 120; ++i) boxes.push_back(boxAround(r, k.spread, k.largest));
        ColliderGrid grid;
        grid.rebuild(boxes);
        std::vector<std::uint32_t> near;
        for (int round = 0; round < 200; ++round) {
            // Some boxes move (a new one joins now and then), then a query.
            for (int m = 0; m < 5; ++m) {
                const auto slot = static_cast<std::size_t>(r.range(0, static_cast<int>(boxes.size())));
                boxes[slot] = boxAround(r, k.moveSpread, k.largest);
                grid.place(slot, boxes[slot]);
            }
            if (round % 20 == 0) {
                boxes.push_back(boxAround(r, k.moveSpread, k.largest));
                grid.place(boxes.size() - 1, boxes.back());
            }
            const Bounds reach = boxAround(r, k.moveSpread * 1.2f, 15);
            grid.near(reach, near);
            expectCovers(boxes, reach, near, k.name);
        }
    }
}

TEST(ColliderGrid, OddBoxesAndReachesAreNeverLeftOut) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<Bounds> boxes = {
        {{0, 0, 0}, {1, 1, 1}},         {{-inf, -1, -inf}, {inf, 0, inf}},  // endless ground
        {{nan, 0, 0}, {1, 1, 1}},                                           // not a number: every query must see it
        {{500, 0, 500}, {501, 1, 501}},                                     // far outside the grid
        {{-3, 0, -3}, {-2, 1, -2}},
    };
    ColliderGrid grid;
    grid.rebuild(boxes);
    std::vector<std::uint32_t> near;

    grid.near({{499, 0, 499}, {502, 2, 502}}, near);
    expectCovers(boxes, {{499, 0, 499}, {502, 2, 502}}, near, "far corner");
    EXPECT_TRUE(std::binary_search(near.begin(), near.end(), 2u)) << "the box that is not a number";
    EXPECT_TRUE(std::binary_search(near.begin(), near.end(), 1u)) << "the endless ground";

    // A reach with its ends swapped meets the boxes that span the gap between them.
    const Bounds inverted{{0.8f, 0.8f, 0.8f}, {0.2f, 0.2f, 0.2f}};
    grid.near(inverted, near);
    EXPECT_TRUE(std::binary_search(near.begin(), near.end(), 0u));

    // A reach without end names every box.
    grid.near({{-inf, -inf, -inf}, {inf, inf, inf}}, near);
    EXPECT_EQ(near.size(), boxes.size());
    grid.near({{nan, 0, 0}, {1, 1, 1}}, near);
    EXPECT_EQ(near.size(), boxes.size());

    // Unordered answers hold the same slots.
    std::vector<std::uint32_t> ordered, unordered;
    grid.near({{-4, 0, -4}, {2, 2, 2}}, ordered);
    grid.near({{-4, 0, -4}, {2, 2, 2}}, unordered, false);
    std::sort(unordered.begin(), unordered.end());
    EXPECT_EQ(ordered, unordered);
}
