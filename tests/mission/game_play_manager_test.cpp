// Mission setup on a small hand-made scene: spawn points bounded by the player holder, the health
// slider, and stored values that do not fit.
#include <gtest/gtest.h>

#include "mission/game_play_manager.h"
#include "platform/engine/world.h"
#include "platform/fps/player_builder.h"
#include "platform/fps/player_damage_handler.h"
#include "progress/keys.h"

namespace {

namespace keys = progress::keys;

// A world with one hand-built mission scene. open stores the level and gun, then loads the scene,
// which runs build and the mission's own setup. Change playerPoints or enemyPoints before open,
// since build reads them during the load. The scene builder captures this object, so it must stay
// in place while the world can load the scene.
struct SetupScene {
    engine::World world;
    int playerPoints = 30;
    int enemyPoints = 34;

    void open(int level, int vehicle) {
        // Both values have to be stored before the load, because setup takes its level and gun
        // from them.
        world.settings().writeInt(keys::Level, level);
        world.settings().writeInt(keys::Vehicle, vehicle);
        world.registerScene("Game Play", 3, [this](engine::Scene& s) { build(s); });
        world.loadSceneNow("Game Play");
    }
    void build(engine::Scene& s) {
        auto& gpm = s.create("GamePlayManager").addComponent<mission::GamePlayManager>();
        gpm.playerSpawnHolder = &s.create("playerSpawnHolder");
        gpm.enemySpawnHolder = &s.create("enemySpawnHolder");
        // Point i stands at x = i, so the player's x later tells which start point was used.
        // Player points lie at z -40 and enemy points at z 40.
        for (int i = 0; i < playerPoints; ++i)
            s.create("p" + std::to_string(i), gpm.playerSpawnHolder).transform().setLocalPosition({float(i), 0, -40});
        for (int i = 0; i < enemyPoints; ++i)
            s.create("e" + std::to_string(i), gpm.enemySpawnHolder).transform().setLocalPosition({float(i), 0, 40});
        gpm.bulletsSpawnHolder = &s.create("bulletsSpawnHolder");
        gpm.gunSpawnHolder = &s.create("gunSpawnHolder");
        gpm.numberOfEnemies.assign(30, 2);
        gpm.rival = &s.createTemplate("rival");
        // The badges start hidden, so one that is on later was switched on by the mission.
        for (int g = 0; g < 6; ++g) {
            auto& d = s.create("gunsDetectors[" + std::to_string(g) + "]");
            d.hide();
            gpm.gunsDetectors.push_back(&d);
        }
        engine::GameObject& player = fps::buildPlayer(s, "player", 0);
        gpm.player = &player;
        gpm.playerDamage = player.getComponent<fps::PlayerDamageHandler>();
        gpm.throtle = &s.createUi("throtle").addComponent<engine::Slider>();
        gpm.secondScreen = &s.createUi("secondScreen");
    }
    // Dereferences the instance without a check, so call it only after open.
    mission::GamePlayManager& gpm() { return *mission::GamePlayManager::Instacne(world); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.runFrame(1.0 / 60);
    }
};

}  // namespace

TEST(MissionSetupRules, ThePlayerHolderBoundsBothListsOfStartPoints) {
    SetupScene s;
    s.open(4, 2);
    EXPECT_EQ(s.gpm().playerSpawnPoints.size(), 30u);
    EXPECT_EQ(s.gpm().enemySpawnPoints.size(), 30u);            // the four extra enemy points are ignored
    EXPECT_TRUE(s.world.findAll("e33").front()->activeSelf());  // not a start point: left as it was
    EXPECT_FALSE(s.gpm().enemySpawnPoints[0]->activeSelf());    // start points are hidden
    s.frames(1);
    // Level 4's own points are shown again, the player stands on its start, gun 2's badge is on.
    EXPECT_TRUE(s.gpm().playerSpawnPoints[3]->activeSelf());
    EXPECT_TRUE(s.gpm().enemySpawnPoints[3]->activeSelf());
    // Levels count from 1 and points from 0: level 4 uses point 3, which stands at x = 3.
    EXPECT_NEAR(s.gpm().player->transform().position().x, 3.0f, 1e-4);
    // Guns are offset in the same way, so gun 2 has badge 1.
    EXPECT_TRUE(s.gpm().gunsDetectors[1]->activeSelf());
}

TEST(MissionSetupRules, TheHealthSliderFollowsThePlayerAlsoWhilePaused) {
    SetupScene s;
    s.open(2, 1);
    EXPECT_EQ(s.gpm().throtle->maxValue(), s.gpm().playerDamage->maxHealth);
    EXPECT_EQ(s.gpm().throtle->value(), s.gpm().playerDamage->maxHealth);
    s.frames(1);
    // Frames still run at scale 0 but scaled time stands still, so a slider driven by scaled time
    // would miss the damage below.
    s.world.time().setTimeScale(0);
    s.gpm().playerDamage->damage(35);
    s.frames(1);
    EXPECT_FLOAT_EQ(s.gpm().throtle->value(), s.gpm().playerDamage->maxHealth - 35);
}

TEST(MissionSetupRules, StoredLevelAndGunOutsideTheirRangesAreTakenToTheNearest) {
    struct Case {
        int level, vehicle, levelpref, gunNum;
    };
    // Levels end at 1 and 30, guns at 1 and 6. Level -7 with gun 9 becomes level 1 with gun 6,
    // while 31 and 500 both become 30.
    for (Case c : {Case{0, 0, 1, 1}, Case{-7, 9, 1, 6}, Case{31, 6, 30, 6}, Case{500, -1, 30, 1}}) {
        SetupScene s;
        s.open(c.level, c.vehicle);
        EXPECT_EQ(s.gpm().levelpref, c.levelpref);
        EXPECT_EQ(s.gpm().gunNum, c.gunNum);
        s.frames(1);
        // gunNum is already within 1 to 6 here, so subtracting 1 gives a valid badge index.
        EXPECT_TRUE(s.gpm().gunsDetectors[static_cast<std::size_t>(c.gunNum - 1)]->activeSelf());
    }
}

TEST(MissionSetupRules, AShortEnemyHolderLeavesTheListShortInsteadOfHoldingGaps) {
    SetupScene s;
    s.enemyPoints = 3;
    s.open(30, 1);
    EXPECT_EQ(s.gpm().enemySpawnPoints.size(), 3u);
    s.frames(1);  // level 30 starts on player point 29, which has no enemy point: nothing breaks
    EXPECT_NEAR(s.gpm().player->transform().position().x, 29.0f, 1e-4);
}
