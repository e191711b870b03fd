// What a soldier sees: range, field of view, and the level's boxes in the way.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/squad/soldier_ai.h"
#include "tests/squad/squad_fixture.h"

using namespace squad;
using squad_test::SquadWorld;

namespace {

// Bearing 0 is straight ahead along +Z and positive degrees turn toward +X, so the sine goes to x
// and the cosine to z. For example, 55 degrees at 10 m gives about (8.19, 0, 5.74).
engine::Vec3 atBearing(float degrees, float dist) {
    float r = degrees * engine::kDegToRad;
    return {dist * std::sin(r), 0, dist * std::cos(r)};
}

// Position is the middle of the box, so a wall 3 m high centered at y 1.5 stands on the ground.
struct Wall {
    engine::Vec3 center, size;
};

}  // namespace

// The 120 degrees are split evenly about the facing direction, 60 to each side, which is why 55 is
// seen and 65 is not.
TEST(Sight, SeesThroughAnOpenLineOnlyInsideRangeAndFieldOfView) {
    struct Case {
        const char* name;
        engine::Vec3 player;
        std::optional<Wall> wall;
        bool seen;
    };
    // The soldier stands at the origin facing +Z: view range 40 m, field of view 120 degrees.
    const Case cases[] = {
        {"open line", {0, 0, 10}, std::nullopt, true},
        {"wall in between", {0, 0, 10}, Wall{{0, 1.5f, 5}, {4, 3, 0.5f}}, false},
        {"low box: sees over it", {0, 0, 10}, Wall{{0, 0.4f, 5}, {4, 0.8f, 0.5f}}, true},
        {"wall off to the side", {0, 0, 10}, Wall{{4, 1.5f, 5}, {2, 3, 0.5f}}, true},
        {"wall behind the player", {0, 0, 10}, Wall{{0, 1.5f, 14}, {4, 3, 0.5f}}, true},
        {"inside the edge of the view", atBearing(55, 10), std::nullopt, true},
        {"just outside the view", atBearing(65, 10), std::nullopt, false},
        {"behind", {0, 0, -10}, std::nullopt, false},
        {"at the edge of range", {0, 0, 38}, std::nullopt, true},
        {"beyond range", {0, 0, 45}, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SquadWorld w;
        SoldierParts s = w.spawn(w.soldierTemplate(), {0, 0, 0});
        w.player(c.player);
        if (c.wall) w.box(c.wall->center, c.wall->size, "Wall");
        engine::GameObject& player = *w.world.findWithTag("Player").front();
        // Sight is asked before any frame runs, while the soldier still faces +Z. The short run
        // then checks that the AI acts on the same answer; without patrol points an unseen player
        // leaves it in Idle.
        EXPECT_EQ(s.ai->canSee(player), c.seen);
        w.run(0.1);
        EXPECT_EQ(s.ai->state(), c.seen ? SoldierState::Combat : SoldierState::Idle);
    }
}

TEST(Sight, OtherSoldiersBlockTheViewButItsOwnBodyDoesNot) {
    SquadWorld w;
    engine::GameObject& tmpl = w.soldierTemplate();
    SoldierParts front = w.spawn(tmpl, {0, 0, 0});
    w.player({0, 0, 10});
    engine::GameObject& player = *w.world.findWithTag("Player").front();
    EXPECT_TRUE(front.ai->canSee(player));
    // The second soldier stands on the same line, 13 m from the player and well within range and
    // view, so only the body in front can block it.
    SoldierParts behind = w.spawn(tmpl, {0, 0, -3});
    EXPECT_FALSE(behind.ai->canSee(player));
}

TEST(Sight, HiddenPlayerIsNoTarget) {
    SquadWorld w;
    SoldierParts s = w.spawn(w.soldierTemplate(), {0, 0, 0});
    w.player({0, 0, 10});
    engine::GameObject& player = *w.world.findWithTag("Player").front();
    // The player is hidden before the first frame, in a spot the soldier could otherwise see, so a
    // full second in Idle is due to the hiding alone.
    player.hide();
    w.run(1.0);
    EXPECT_EQ(s.ai->findTarget(), nullptr);
    EXPECT_EQ(s.ai->state(), SoldierState::Idle);
    // Showing the same object again is enough: the soldier looks for its target anew and does not
    // hold on to the earlier empty result.
    player.show();
    w.run(0.1);
    EXPECT_EQ(s.ai->findTarget(), &player);
    EXPECT_EQ(s.ai->state(), SoldierState::Combat);
}
