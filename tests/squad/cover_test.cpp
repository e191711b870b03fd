// Cover: a firing position against a box on its far side from the player.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/squad/cover.h"
#include "platform/squad/flat_math.h"
#include "platform/squad/soldier_ai.h"
#include "tests/squad/squad_fixture.h"

using namespace squad;
using squad_test::PlayerTarget;
using squad_test::SquadWorld;

namespace {

// True when a shot from the threat at knee height toward `point` would stop in `box`.
bool shieldedBy(SquadWorld& w, engine::Vec3 threat, engine::Vec3 point, const engine::GameObject& box,
                const engine::GameObject* shooter = nullptr) {
    engine::Vec3 from{threat.x, 0.5f, threat.z}, to{point.x, 0.5f, point.z};
    engine::RaycastHit hit;
    return w.world.physics().raycast(from, to - from, (to - from).length(), hit, engine::kAllLayers, shooter) &&
           &hit.collider->gameObject() == &box;
}

}  // namespace

TEST(Cover, PicksAPointBehindTheBoxThatStillSeesTheThreat) {
    struct Case {
        const char* name;
        engine::Vec3 boxCenter, boxSize;
        bool found;
        bool behindTheMiddle;  // else past an edge
    };
    // The soldier stands at the origin, the threat 28 m up the Z axis (within its 25 m firing
    // range of a box 6 m ahead).
    const Case cases[] = {
        {"low box: behind its middle", {1.5f, 0.5f, 6}, {1.2f, 1, 1.2f}, true, true},
        {"tall wall: past its edge", {0, 1.5f, 6}, {2, 3, 0.5f}, true, false},
        {"box out of reach", {0, 0.5f, 15}, {1.2f, 1, 1.2f}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SquadWorld w;
        engine::GameObject& box = w.box(c.boxCenter, c.boxSize);
        CoverQuery q;
        q.soldier = {0, 0, 0};
        q.threat = {0, 0.9f, 28};
        std::optional<engine::Vec3> p = findCoverPoint(w.world.physics(), q);
        ASSERT_EQ(p.has_value(), c.found);
        if (!c.found) continue;
        engine::Vec3 boxToPoint = flat(*p - c.boxCenter);
        engine::Vec3 threatToBox = flat(c.boxCenter - q.threat);
        EXPECT_GT(engine::dot(boxToPoint, threatToBox), 0) << "on the soldier's side of the box";
        EXPECT_LE(flatDistance(*p, q.soldier), q.radius);
        EXPECT_FLOAT_EQ(p->y, 0);
        bool middle = std::abs(p->x - c.boxCenter.x) < c.boxSize.x * 0.5f;
        EXPECT_EQ(middle, c.behindTheMiddle);
        if (c.behindTheMiddle) {
            EXPECT_TRUE(shieldedBy(w, q.threat, *p, box));
        }
    }
}

TEST(Cover, SoldiersAndTheTargetAreNoCover) {
    SquadWorld w;
    engine::GameObject& tmpl = w.soldierTemplate();
    w.spawn(tmpl, {1, 0, 5});  // another soldier, right where a box would give cover
    SoldierParts self = w.spawn(tmpl, {0, 0, 0});
    w.player({0, 0, 8});
    CoverQuery q;
    q.soldier = {0, 0, 0};
    q.threat = {0, 0.9f, 8};
    q.self = self.root;
    q.target = w.world.findWithTag("Player").front();
    EXPECT_FALSE(findCoverPoint(w.world.physics(), q).has_value());
}

TEST(Cover, AlertedSoldierTakesCoverAndFightsFromThere) {
    SquadWorld w;
    SoldierParts s = w.spawn(w.soldierTemplate(), {0, 0, 0});
    PlayerTarget& player = w.player({0, 0, 28});
    engine::GameObject& box = w.box({1.5f, 0.5f, 6}, {1.2f, 1, 1.2f});
    w.run(6);
    ASSERT_TRUE(s.ai->coverPoint().has_value());
    engine::Vec3 cover = *s.ai->coverPoint();
    EXPECT_LT(flatDistance(s.root->transform().position(), cover), 0.5f);
    EXPECT_TRUE(shieldedBy(w, {0, 0, 28}, s.root->transform().position(), box, &player.gameObject()));
    EXPECT_FALSE(player.hits.empty());
    // Still there a while later: it holds its firing position.
    w.run(2);
    EXPECT_LT(flatDistance(s.root->transform().position(), cover), 0.5f);
}
