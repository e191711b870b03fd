// The player's health and the die routine: the game's steps, then the kit's, then input off.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/control_names.h"
#include "tests/fps/fps_world.h"

using namespace fps_test;

// A reading of health right after each call is enough here, since damage() settles the new value
// and the dead flag itself, with no frame in between.
TEST(PlayerDamage, DamageLowersHealthAndOnlyPositiveAmountsCount) {
    FpsWorld w;
    w.frames(1);
    auto& h = w.health();
    ASSERT_FLOAT_EQ(h.currentHealth, h.maxHealth);
    h.damage(30);
    EXPECT_FLOAT_EQ(h.currentHealth, h.maxHealth - 30);
    // NaN fails every ordered comparison, so a guard written as "amount <= 0" would let it through
    // and leave health NaN from then on.
    for (float bad : {0.0f, -20.0f, std::numeric_limits<float>::quiet_NaN()}) {
        h.damage(bad);
        EXPECT_FLOAT_EQ(h.currentHealth, h.maxHealth - 30) << bad;
    }
    EXPECT_FALSE(h.dead());
    // Infinity is positive and therefore counts, but health has to end at exactly 0, not at minus
    // infinity.
    h.damage(std::numeric_limits<float>::infinity());
    EXPECT_TRUE(h.dead());
    EXPECT_EQ(h.currentHealth, 0.0f);
}

TEST(PlayerDamage, AnEnemyShotFindsTheHandlerOnThePlayersCollider) {
    FpsWorld w;
    w.frames(1);
    engine::RaycastHit hit;
    // The ray starts at z = 10, one unit above the floor, and runs back along -z to the player
    // near the origin.
    ASSERT_TRUE(w.world.physics().raycast({0, 1, 10}, {0, 0, -1}, 50, hit));
    EXPECT_EQ(&hit.collider->gameObject(), w.player);
    auto* victim = hit.collider->gameObject().getComponent<fps::Damageable>();
    // The cast gives both pointers the same base type: looking up the interface must yield the
    // health component itself, so a shooter needs to know only Damageable.
    ASSERT_EQ(victim, static_cast<fps::Damageable*>(&w.health()));
    victim->applyDamage(25, fps::HitInfo{hit.point, {0, 0, -1}, nullptr});
    EXPECT_FLOAT_EQ(w.health().currentHealth, w.health().maxHealth - 25);
}

TEST(PlayerDeath, GameStepsRunFirstThenTheKitsHandlingThenInputGoesOffOnce) {
    FpsWorld w;
    w.frames(1);
    int gameSteps = 0;
    // The callback runs inside the damage() call that kills, so its checks see the state between
    // the game's steps and the kit's handling.
    w.health().gameDieSteps = [&](fps::PlayerDamageHandler& dying) {
        ++gameSteps;
        EXPECT_EQ(&dying, &w.health());
        // Nothing of the kit's own handling has happened yet.
        EXPECT_FALSE(w.body().movementLocked());
        EXPECT_TRUE(w.weapons().enabled());
        EXPECT_TRUE(w.input().enabled());
        // A hit taken inside the game's steps must not start a second death.
        dying.damage(10);
    };
    // Two hits of 60 must kill and one must not, so this test needs a maxHealth above 60 and no
    // more than 120.
    w.health().damage(60);
    EXPECT_EQ(gameSteps, 0);
    // Running has to be active beforehand, or the later check that death stops it would pass
    // without proving anything.
    w.hold(engine::controls::kRun);
    w.frames(2);
    ASSERT_TRUE(w.events().run.active());

    w.health().damage(60);
    EXPECT_EQ(gameSteps, 1);
    EXPECT_TRUE(w.health().dead());
    EXPECT_EQ(w.health().currentHealth, 0.0f);
    EXPECT_TRUE(w.body().movementLocked());
    EXPECT_FALSE(w.events().run.active());
    EXPECT_FALSE(w.weapons().enabled());
    EXPECT_FALSE(w.input().enabled());

    // Both ways into the die routine are tried on a dead player, and neither may run the game's
    // steps again.
    w.health().damage(10);
    w.health().die();
    EXPECT_EQ(gameSteps, 1);
}

TEST(PlayerDeath, InputIsSwitchedOffOnlyIfTheHandlerIsStillEnabledAndShown) {
    struct Case {
        const char* name;
        std::function<void(FpsWorld&)> gameSteps;
        bool inputOff;
    };
    const std::vector<Case> cases = {
        {"game steps leave everything", [](FpsWorld&) {}, true},
        {"game steps disable the damage handler", [](FpsWorld& w) { w.health().setEnabled(false); }, false},
        {"game steps hide the player", [](FpsWorld& w) { w.player->hide(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FpsWorld w;
        w.frames(1);
        // Capturing w and c by reference is sound because die() calls the steps before it returns,
        // while both are still alive.
        w.health().gameDieSteps = [&](fps::PlayerDamageHandler&) { c.gameSteps(w); };
        w.health().die();
        EXPECT_TRUE(w.body().movementLocked());  // the kit's handling runs in every case
        EXPECT_EQ(w.input().enabled(), !c.inputOff);
    }
}

TEST(PlayerDeath, ADeadPlayerNoLongerMovesOrShootsButStillFalls) {
    FpsWorld w;
    w.frames(1);
    // Starting two units up separates falling from walking: y must come down to 0 while z stays at
    // 0 despite the forward axis held below.
    w.player->transform().setLocalPosition({0, 2, 0});
    w.health().die();
    w.axes(0, 1);
    w.hold(engine::controls::kFire);
    w.frames(60);
    EXPECT_NEAR(w.feet().z, 0, 1e-4);
    EXPECT_NEAR(w.feet().y, 0, 1e-3);
    EXPECT_EQ(w.weapons().shotsFired(), 0);
}
