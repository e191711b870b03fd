// The runner's questions: living soldiers, scripted kills, the AI switch.
#include <gtest/gtest.h>

#include "platform/squad/health.h"
#include "platform/squad/ragdoll_body.h"
#include "platform/squad/soldier_queries.h"
#include "platform/squad/squad_settings.h"
#include "tests/squad/squad_fixture.h"

using namespace squad;
using squad_test::SquadWorld;

TEST(SoldierQueries, LivingSoldiersInCreationOrder) {
    SquadWorld w;
    engine::GameObject& tmpl = w.soldierTemplate();
    SoldierParts a = w.spawn(tmpl, {0, 0, 0});
    SoldierParts b = w.spawn(tmpl, {3, 0, 0});
    // The hidden soldier is created between two visible ones and is unhurt, so only its being
    // hidden can keep it out of the list.
    SoldierParts hidden = w.spawn(tmpl, {6, 0, 0});
    SoldierParts c = w.spawn(tmpl, {9, 0, 0});
    hidden.root->hide();
    EXPECT_EQ(livingSoldiers(w.scene()), (std::vector<Health*>{a.health, b.health, c.health}));
    b.head->applyDamage(1000, {});
    EXPECT_EQ(livingSoldiers(w.scene()), (std::vector<Health*>{a.health, c.health}));
    // No frame runs before the next check, so a destroyed soldier has to leave the list at once.
    c.root->destroy();
    EXPECT_EQ(livingSoldiers(w.scene()), (std::vector<Health*>{a.health}));
}

TEST(SoldierQueries, KillSoldiersTakesTheFirstLivingOnesThroughTheirHealth) {
    struct Case {
        int count;
        int killed;
        int left;
    };
    // The count is held between 0 and the number of living soldiers, and the result is how many
    // died, not how many were asked for: -2 gives 0, and 10 with three soldiers gives 3.
    const Case cases[] = {{0, 0, 3}, {-2, 0, 3}, {2, 2, 1}, {3, 3, 0}, {10, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        SquadWorld w;
        engine::GameObject& tmpl = w.soldierTemplate();
        std::vector<SoldierParts> soldiers;
        for (int i = 0; i < 3; ++i) soldiers.push_back(w.spawn(tmpl, {3.0f * static_cast<float>(i), 0, 0}));
        EXPECT_EQ(killSoldiers(w.scene(), c.count), c.killed);
        EXPECT_EQ(static_cast<int>(livingSoldiers(w.scene()).size()), c.left);
        for (int i = 0; i < 3; ++i) {
            const SoldierParts& s = soldiers[static_cast<std::size_t>(i)];
            // Soldiers are taken in creation order, so with a count of 2 the soldiers 0 and 1 die
            // and 2 lives.
            bool shouldBeDead = i < c.killed;
            EXPECT_EQ(s.health->alive(), !shouldBeDead) << "soldier " << i;
            // The same death check a shot triggers: the kill routine ran and the ragdoll fell.
            EXPECT_EQ(s.ragdoll->isKinematic, !shouldBeDead) << "soldier " << i;
        }
    }
}

TEST(SoldierQueries, KillingTheDeadCountsNothing) {
    SquadWorld w;
    SoldierParts s = w.spawn(w.soldierTemplate(), {0, 0, 0});
    // The result says whether this very call killed the soldier, so a second call on the same one
    // returns false and a count built on it stays right.
    EXPECT_TRUE(killSoldier(*s.health));
    EXPECT_FALSE(killSoldier(*s.health));
    EXPECT_EQ(killSoldiers(w.scene(), 1), 0);
}

TEST(SoldierQueries, AiSwitchBelongsToItsWorld) {
    // The switch starts on and needs no soldiers. The second world would catch a setting shared by
    // the whole process, which would leak from one test into the next.
    engine::World one, two;
    EXPECT_TRUE(aiEnabled(one));
    setAiEnabled(one, false);
    EXPECT_FALSE(aiEnabled(one));
    EXPECT_TRUE(aiEnabled(two));
    setAiEnabled(one, true);
    EXPECT_TRUE(aiEnabled(one));
}
