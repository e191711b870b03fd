// The soldier template and its copies: each copy's references point at its own parts.
#include <gtest/gtest.h>

#include "platform/squad/aim_rotation.h"
#include "platform/squad/health.h"
#include "platform/squad/hit_box.h"
#include "platform/squad/ragdoll_body.h"
#include "platform/squad/soldier_ai.h"
#include "platform/squad/soldier_gun.h"
#include "platform/squad/soldier_queries.h"
#include "tests/squad/squad_fixture.h"

using namespace squad;
using squad_test::SquadWorld;

namespace {

// Copies the soldier template into a scene and checks that each copy is wired to itself, lives and
// dies alone, and stands where it was put. The parts found under a root are compared by address
// with the links its components hold, so a link left on the template or on another copy shows up.
// The template must stay out of ray casts and searches, yet remain fit for copying after a copy
// has died. The helper here answers false for a null component, so a missing link fails like a
// foreign one.
bool within(const engine::Component* c, const engine::GameObject& root) {
    return c && engine::isWithin(c->gameObject(), root);
}

// Every link between the soldier's components stays inside `root`.
void expectSelfContained(const SoldierParts& p) {
    const engine::GameObject& root = *p.root;
    const Health& h = *p.health;
    EXPECT_EQ(h.gun.get(), p.gun);
    EXPECT_EQ(h.aimRotation.get(), p.aim);
    EXPECT_EQ(h.animator.get(), p.animator);
    EXPECT_EQ(h.ai.get(), p.ai);
    // The size is asserted before the element is read. A failed ASSERT leaves only this helper, so
    // the calling test goes on to the next copy.
    ASSERT_EQ(h.ragdollBodies.size(), 1u);
    EXPECT_EQ(h.ragdollBodies[0].get(), p.ragdoll);
    ASSERT_EQ(h.ragdollColliders.size(), 1u);
    EXPECT_TRUE(within(h.ragdollColliders[0].get(), root));
    EXPECT_EQ(p.ai->gun.get(), p.gun);
    EXPECT_EQ(p.ai->aim.get(), p.aim);
    EXPECT_EQ(p.ai->animator.get(), p.animator);
    for (const HitBox* box : {p.head, p.body, p.legs}) {
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->health.get(), p.health);
    }
    // The casts give the two different component types one common pointer type, which the braced
    // list needs.
    for (const engine::Component* c :
         {static_cast<const engine::Component*>(p.gun), static_cast<const engine::Component*>(p.ragdoll)})
        EXPECT_TRUE(within(c, root));
}

}  // namespace

TEST(SoldierTemplate, EachCopyPointsAtItsOwnParts) {
    SquadWorld w;
    engine::GameObject& tmpl = w.soldierTemplate();
    SoldierParts a = w.spawn(tmpl, {0, 0, 0});
    SoldierParts b = w.spawn(tmpl, {5, 0, 0});
    EXPECT_EQ(a.root->name, "rival(Clone)");
    EXPECT_EQ(a.root->tag, "Enemy");
    {
        // The braces end the trace label with the copy it belongs to.
        SCOPED_TRACE("copy a");
        expectSelfContained(a);
    }
    {
        SCOPED_TRACE("copy b");
        expectSelfContained(b);
    }
    EXPECT_NE(a.health, b.health);
    EXPECT_NE(a.gun, b.gun);
}

TEST(SoldierTemplate, KillingACopyLeavesTheTemplateAndTheOtherCopiesUntouched) {
    SquadWorld w;
    engine::GameObject& tmpl = w.soldierTemplate();
    SoldierParts a = w.spawn(tmpl, {0, 0, 0});
    SoldierParts b = w.spawn(tmpl, {5, 0, 0});
    w.run(0.1);
    ASSERT_TRUE(killSoldier(*a.health));
    w.run(0.5);

    // Neither root may show any trace of the death: full health, a kinematic ragdoll with its
    // collider off, and gun, aim and animator still enabled.
    for (auto [label, root] : {std::pair{"template", &tmpl}, std::pair{"other copy", b.root}}) {
        SCOPED_TRACE(label);
        SoldierParts p = soldierParts(*root);
        EXPECT_TRUE(p.health->enabled());
        EXPECT_FLOAT_EQ(p.health->currentHealth, p.health->maxHealth);
        EXPECT_TRUE(p.ragdoll->isKinematic);
        // at() throws on an empty list, which the test framework reports as a failure.
        EXPECT_FALSE(p.health->ragdollColliders.at(0)->enabled());
        EXPECT_TRUE(p.gun->enabled());
        EXPECT_TRUE(p.aim->enabled());
        EXPECT_TRUE(p.animator->enabled());
        EXPECT_NE(p.ai->state(), SoldierState::Dead);
    }
    // The template can still be copied into a living soldier.
    SoldierParts c = w.spawn(tmpl, {10, 0, 0});
    EXPECT_TRUE(c.health->alive());
}

TEST(SoldierTemplate, TheTemplateItselfIsNeverHitOrFound) {
    SquadWorld w;
    w.soldierTemplate();  // stands at the origin, like any template
    w.run(0.1);
    engine::RaycastHit hit;
    // The ray runs at height 1 from z = -5 to z = 5, straight through the origin where the
    // template stands.
    EXPECT_FALSE(w.world.physics().raycast({0, 1, -5}, {0, 0, 1}, 10, hit));
    EXPECT_TRUE(w.world.findWithTag("Enemy").empty());
    EXPECT_TRUE(w.world.findAll("Head").empty());
    EXPECT_TRUE(livingSoldiers(w.scene()).empty());
}

TEST(SoldierTemplate, CopyStandsWhereItWasPlaced) {
    SquadWorld w;
    SoldierParts s = w.spawn(w.soldierTemplate(), {3, 0, 7}, 90);
    EXPECT_NEAR(s.root->transform().position().x, 3, 1e-5);
    EXPECT_NEAR(s.root->transform().position().z, 7, 1e-5);
    // Facing +X, the head's collider sits above the feet.
    engine::Vec3 head = s.head->collider()->worldBounds().center();
    EXPECT_NEAR(head.x, 3, 1e-4);
    EXPECT_NEAR(head.y, 1.7, 1e-4);
    EXPECT_NEAR(s.root->transform().forward().x, 1, 1e-4);
}
