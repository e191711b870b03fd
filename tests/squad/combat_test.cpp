// An alerted soldier: reaction time, shots that hurt the player, the AI switch, frozen time,
// losing sight and searching.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/squad/difficulty.h"
#include "platform/squad/flat_math.h"
#include "platform/squad/soldier_ai.h"
#include "platform/squad/soldier_gun.h"
#include "platform/squad/squad_settings.h"
#include "tests/squad/squad_fixture.h"

using namespace squad;
using squad_test::PlayerTarget;
using squad_test::SquadWorld;

namespace {

SoldierOptions withDifficulty(float d) {
    SoldierOptions o;
    o.difficulty = d;
    return o;
}

// Scaled seconds until the first shot leaves the gun, or -1 within `limit`.
double firstShotAfter(SquadWorld& w, const SoldierParts& s, double limit) {
    const double dt = 1.0 / 60;
    for (double t = dt; t <= limit; t += dt) {
        w.world.runFrame(dt);
        if (s.gun->shotsFired() > 0) return t;
    }
    return -1;
}

}  // namespace

TEST(Difficulty, HarderMeansQuickerAndTruerWithinClamps) {
    EXPECT_GT(reactionSeconds(0), reactionSeconds(0.5f));
    EXPECT_GT(reactionSeconds(0.5f), reactionSeconds(1));
    EXPECT_LT(hitChance(0), hitChance(0.5f));
    EXPECT_LT(hitChance(0.5f), hitChance(1));
    EXPECT_LT(hitChance(1), 1.0f);
    EXPECT_GT(hitChance(0), 0.0f);
    EXPECT_FLOAT_EQ(reactionSeconds(-3), reactionSeconds(0));
    EXPECT_FLOAT_EQ(reactionSeconds(7), reactionSeconds(1));
    EXPECT_FLOAT_EQ(hitChance(std::nanf("")), hitChance(0));
}

TEST(Combat, FirstShotComesAfterTheReactionTimeTheDifficultySets) {
    for (float d : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(d);
        SquadWorld w;
        SoldierParts s = w.spawn(w.soldierTemplate(withDifficulty(d)), {0, 0, 0});
        w.player({0, 0, 10});
        double t = firstShotAfter(w, s, 5);
        // Seen in the first frame; the reaction counts from that frame's step on.
        EXPECT_NEAR(t, reactionSeconds(d), 2.5 / 60);
    }
}

TEST(Combat, AlertedSoldierShootsAndThePlayerTakesDamage) {
    SquadWorld w;
    SoldierParts s = w.spawn(w.soldierTemplate(withDifficulty(1)), {0, 0, 0});
    PlayerTarget& player = w.player({0, 0, 10});
    w.run(3);
    ASSERT_GT(s.gun->shotsFired(), 3);
    ASSERT_FALSE(player.hits.empty());
    EXPECT_LE(static_cast<int>(player.hits.size()), s.gun->shotsFired());
    EXPECT_FLOAT_EQ(player.taken, s.gun->damage * static_cast<float>(player.hits.size()));
    for (const fps::HitInfo& hit : player.hits) EXPECT_EQ(hit.source, s.root);
    // No faster than the gun allows: one shot per interval after the reaction time.
    double budget = (3 - reactionSeconds(1)) / s.gun->fireInterval + 1;
    EXPECT_LE(s.gun->shotsFired(), static_cast<int>(budget));
}

TEST(Combat, AimFollowsTheDifficultyOverManyShots) {
    // Up close as far off: a thrown-off shot clears the player's box at 4 m too.
    for (float range : {4.0f, 20.0f})
        for (float d : {0.0f, 1.0f}) {
            SCOPED_TRACE("difficulty " + std::to_string(d) + " at " + std::to_string(range) + " m");
            SquadWorld w;
            w.world.random().seed(7);
            SoldierParts s = w.spawn(w.soldierTemplate(withDifficulty(d)), {0, 0, 0});
            PlayerTarget& player = w.player({0, 0, range});
            w.run(60);
            ASSERT_GT(s.gun->shotsFired(), 100);
            // The warm-up's warning shots go wide by design; the rest follow the difficulty.
            ASSERT_GT(s.ai->wideShots(), 0);
            double rate = static_cast<double>(player.hits.size()) / (s.gun->shotsFired() - s.ai->wideShots());
            EXPECT_NEAR(rate, hitChance(d), 0.12);
        }
}

TEST(Combat, ShotStoppedByAWallHurtsNobody) {
    SquadWorld w;
    SoldierParts s = w.spawn(w.soldierTemplate(), {0, 0, 0});
    PlayerTarget& player = w.player({0, 0, 10});
    engine::GameObject& wall = w.box({0, 1.5f, 5}, {4, 3, 0.5f}, "Wall");
    engine::RaycastHit hit;
    EXPECT_FALSE(s.gun->fire({0, 1.65f, 0}, {0, -0.05f, 1}, &hit));
    EXPECT_EQ(&hit.collider->gameObject(), &wall);
    EXPECT_TRUE(player.hits.empty());
    EXPECT_FALSE(s.gun->fire({0, 1.65f, 0}, {0, -0.05f, 1}));  // not ready again yet
    EXPECT_EQ(s.gun->shotsFired(), 1);
}

TEST(Combat, AiOffOrFrozenTimeHoldsFireAndStandsStill) {
    struct Case {
        const char* name;
        void (*freeze)(engine::World&);
        void (*thaw)(engine::World&);
    };
    const Case cases[] = {
        {"ai off", [](engine::World& w) { setAiEnabled(w, false); }, [](engine::World& w) { setAiEnabled(w, true); }},
        {"time scale 0", [](engine::World& w) { w.time().setTimeScale(0); },
         [](engine::World& w) { w.time().setTimeScale(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SquadWorld w;
        SoldierParts s = w.spawn(w.soldierTemplate(withDifficulty(1)), {0, 0, 0});
        // Far enough that the soldier walks in before it may shoot from its firing range.
        PlayerTarget& player = w.player({0, 0, 35});
        w.run(1);
        ASSERT_EQ(s.ai->state(), SoldierState::Combat);
        engine::Vec3 here = s.root->transform().position();
        ASSERT_GT(here.z, 0.5f);  // it was closing in
        int shots = s.gun->shotsFired();
        std::size_t hits = player.hits.size();

        c.freeze(w.world);
        // Turned away: an unfrozen soldier would turn back to face the player.
        s.root->transform().setRotation(engine::Quat::euler(0, 90, 0));
        w.run(3);
        EXPECT_EQ(s.root->transform().position(), here);
        EXPECT_NEAR(yawOf(s.root->transform().forward()), 90, 1e-3);
        EXPECT_EQ(s.gun->shotsFired(), shots);
        EXPECT_EQ(player.hits.size(), hits);

        c.thaw(w.world);
        w.run(2);
        EXPECT_GT(s.gun->shotsFired(), shots);
        EXPECT_GT(s.root->transform().position().z, here.z);
    }
}

TEST(Combat, ClosesInToFiringRangeWithoutCover) {
    SquadWorld w;
    SoldierParts s = w.spawn(w.soldierTemplate(), {0, 0, 0});
    w.player({0, 0, 35});
    w.run(8);
    float left = flatDistance(s.root->transform().position(), {0, 0, 35});
    EXPECT_LE(left, s.ai->fireRange + 0.1f);
    EXPECT_GT(left, s.ai->fireRange - 1.0f);  // and no nearer than it needs
}

TEST(Combat, LosesSightThenSearchesTheLastKnownPositionThenStandsDown) {
    SquadWorld w;
    SoldierParts s = w.spawn(w.soldierTemplate(), {0, 0, 0});
    PlayerTarget& player = w.player({0, 0, 10});
    w.run(0.2);
    ASSERT_EQ(s.ai->state(), SoldierState::Combat);
    // The player slips away behind a wall.
    player.gameObject().transform().setPosition({30, 0, 10});
    w.box({12, 1.5f, 10}, {0.5f, 3, 8}, "Wall");
    w.run(s.ai->loseSightSeconds + 0.1);
    ASSERT_EQ(s.ai->state(), SoldierState::Search);
    ASSERT_TRUE(s.ai->lastKnownPosition().has_value());
    EXPECT_NEAR(s.ai->lastKnownPosition()->z, 10, 1e-3);
    EXPECT_NEAR(s.ai->lastKnownPosition()->x, 0, 1e-3);
    w.run(4);
    EXPECT_LT(flatDistance(s.root->transform().position(), {0, 0, 10}), 0.5f);
    EXPECT_EQ(s.ai->state(), SoldierState::Search);
    w.run(s.ai->searchSeconds);
    EXPECT_EQ(s.ai->state(), SoldierState::Idle);
}

TEST(Combat, PatrolsItsPointsUntilItSeesThePlayer) {
    SquadWorld w;
    SoldierParts s = w.spawn(w.soldierTemplate(), {0, 0, 0});
    s.ai->patrolPoints = {{0, 0, 6}, {6, 0, 6}};
    bool reachedFirst = false, reachedSecond = false, backAtFirst = false;
    float fastest = 0;
    for (int i = 0; i < 60 * 14; ++i) {
        const engine::Vec3 before = s.root->transform().position();
        w.world.runFrame(1.0 / 60);
        engine::Vec3 p = s.root->transform().position();
        if (flatDistance(p, {0, 0, 6}) < 0.5f) (reachedSecond ? backAtFirst : reachedFirst) = true;
        if (reachedFirst && flatDistance(p, {6, 0, 6}) < 0.5f) reachedSecond = true;
        fastest = std::max(fastest, flatDistance(before, p) * 60);
    }
    // On its beat it walks, slower than it moves in a fight.
    EXPECT_NEAR(fastest, s.ai->patrolSpeed, 0.01f);
    EXPECT_LT(s.ai->patrolSpeed, s.ai->moveSpeed);
    EXPECT_TRUE(reachedFirst);
    EXPECT_TRUE(reachedSecond);
    EXPECT_TRUE(backAtFirst);  // the points loop
    EXPECT_EQ(s.ai->state(), SoldierState::Patrol);
    EXPECT_TRUE(s.animator->getBool("Walk"));

    // The player steps into its path, in front of it.
    engine::Vec3 here = s.root->transform().position();
    w.player(here + s.root->transform().forward() * 8);
    w.run(0.1);
    EXPECT_EQ(s.ai->state(), SoldierState::Combat);
}

// A soldier's shots and its death are heard where they happen: one placed one-shot per shot at
// the muzzle's ray origin, one at the body when the kill routine runs, none without clips.
TEST(Combat, ShotsAndDeathPlayTheirClipsWhereTheyHappen) {
    for (bool withClips : {true, false}) {
        SCOPED_TRACE(withClips ? "with clips" : "silent");
        SquadWorld w;
        SoldierOptions o = withDifficulty(1);
        if (withClips) {
            o.shotClip = "shot_assault_rifle";
            o.deathClip = "soldier_death";
        }
        SoldierParts s = w.spawn(w.soldierTemplate(o), {0, 0, 0});
        w.player({0, 0, 10});
        w.world.audio().takeOneShots();
        w.run(3);
        const auto shots = w.world.audio().takeOneShots();
        int placedShots = 0;
        for (const auto& r : shots)
            if (r.clip == "shot_assault_rifle" && r.placed && std::fabs(r.position.x) < 1.5f &&
                std::fabs(r.position.z) < 1.5f)
                ++placedShots;
        EXPECT_EQ(placedShots, withClips ? s.gun->shotsFired() : 0);
        if (!withClips) {
            EXPECT_TRUE(shots.empty());
        }

        s.body->applyDamage(1000, {});
        w.run(0.1);
        int deaths = 0;
        for (const auto& r : w.world.audio().takeOneShots()) deaths += r.clip == "soldier_death" && r.placed;
        EXPECT_EQ(deaths, withClips ? 1 : 0);
    }
}
