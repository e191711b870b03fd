// Hit boxes: where a shot lands decides how much it hurts; the death check at 0 or below.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/squad/health.h"
#include "platform/squad/hit_box.h"
#include "platform/squad/soldier_ai.h"
#include "tests/squad/squad_fixture.h"

using namespace squad;
using squad_test::SquadWorld;

namespace {

// A shot as the player's gun would fire it: the nearest collider along the ray, and the
// Damageable on that collider's object.
float shootAtHeight(SquadWorld& w, Health& health, float height, float amount) {
    // The damage is read back as the drop in the soldier's health, so it includes whatever the hit
    // box did to the amount. A ray that finds nothing, or a collider whose object takes no damage,
    // gives -1, which no expected value here equals.
    float before = health.currentHealth;
    engine::RaycastHit hit;
    if (!w.world.physics().raycast({0, height, -10}, {0, 0, 1}, 20, hit)) return -1;
    auto* target = hit.collider->gameObject().getComponent<fps::Damageable>();
    if (!target) return -1;
    target->applyDamage(amount, fps::HitInfo{hit.point, {0, 0, 1}, nullptr});
    return before - health.currentHealth;
}

}  // namespace

TEST(HitBox, HeadHurtsMostAndLegsLeast) {
    struct Case {
        const char* part;
        float height;
        float multiplier;
    };
    // The same options build the template and supply the expected multipliers, so the test follows
    // a change of the defaults as long as head, body and legs stay in falling order.
    SoldierOptions options;
    const Case cases[] = {
        {"Head", 1.75f, options.headMultiplier},
        {"Body", 1.2f, options.bodyMultiplier},
        {"Legs", 0.4f, options.legsMultiplier},
    };
    // Each row is compared with the one before it, so the rows must run from the most to the least
    // hurt; the huge start value lets the first row pass.
    float previous = std::numeric_limits<float>::max();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        SquadWorld w;
        SoldierParts s = w.spawn(w.soldierTemplate(options), {0, 0, 0});
        float dealt = shootAtHeight(w, *s.health, c.height, 10);
        EXPECT_FLOAT_EQ(dealt, 10 * c.multiplier);
        EXPECT_LT(dealt, previous);
        previous = dealt;
    }
}

TEST(HitBox, DeathCheckRunsWhenAHitLeavesHealthAtZeroOrLess) {
    struct Case {
        float damage;
        bool dies;
    };
    // A fresh soldier has 100 health and the body box passes damage on unscaled. 99.99 therefore
    // leaves a sliver of life, while exactly 100 already kills.
    const Case cases[] = {{99.99f, false}, {100, true}, {250, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        SquadWorld w;
        SoldierParts s = w.spawn(w.soldierTemplate(), {0, 0, 0});
        s.body->applyDamage(c.damage, {});
        EXPECT_EQ(s.health->alive(), !c.dies);
        EXPECT_EQ(s.health->enabled(), !c.dies);
        EXPECT_EQ(s.ai->state() == SoldierState::Dead, c.dies);
    }
}

TEST(HitBox, DamageThatIsNotANumberOrNegativeNeverHeals) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The first hit of 30 makes room for healing to show: at full health a cap could hide it. NaN
    // needs its own row because every ordered comparison with it is false, so a plain "less than
    // zero" test lets it through.
    for (float bad : {-50.0f, nan, -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(bad);
        SquadWorld w;
        SoldierParts s = w.spawn(w.soldierTemplate(), {0, 0, 0});
        s.body->applyDamage(30, {});
        s.body->applyDamage(bad, {});
        EXPECT_FLOAT_EQ(s.health->currentHealth, 70);
        EXPECT_TRUE(s.health->alive());
    }
    SquadWorld w;
    SoldierParts s = w.spawn(w.soldierTemplate(), {0, 0, 0});
    s.head->applyDamage(std::numeric_limits<float>::infinity(), {});
    EXPECT_FALSE(s.health->alive());
}

TEST(HitBox, SurvivedHitAlertsTheSoldierTowardTheShooter) {
    SquadWorld w;
    SoldierParts s = w.spawn(w.soldierTemplate(), {0, 0, 0});
    // The half second in Idle proves the soldier has not noticed the player by itself, so the
    // alert below can come only from the hit.
    w.player({0, 0, -10});  // behind the soldier
    w.run(0.5);
    ASSERT_EQ(s.ai->state(), SoldierState::Idle);
    engine::GameObject& shooter = *w.world.findWithTag("Player").front();
    // The hit point is left empty and no frame runs before the checks. The alert therefore happens
    // inside applyDamage, and the remembered position is the shooter's own.
    s.legs->applyDamage(10, fps::HitInfo{{}, {0, 0, 1}, &shooter});
    EXPECT_EQ(s.ai->state(), SoldierState::Combat);
    ASSERT_TRUE(s.ai->lastKnownPosition().has_value());
    EXPECT_NEAR(s.ai->lastKnownPosition()->z, -10, 1e-4);
    w.run(1.0);
    EXPECT_TRUE(s.ai->canSee(shooter));  // it turned round
}
