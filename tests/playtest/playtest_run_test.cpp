// The simulated player: it sees only what is in view and not behind a wall, its runs repeat
// exactly from a seed, and the level list it takes is read strictly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/engine/operations.h"
#include "platform/engine/physics.h"
#include "platform/engine/ui.h"
#include "platform/engine/world.h"
#include "platform/fps/player_builder.h"
#include "platform/fps/weapons.h"
#include "platform/squad/health.h"
#include "platform/squad/soldier_queries.h"
#include "platform/squad/soldier_template.h"
#include "platform/squad/squad_settings.h"
#include "runner/playtest/playtest_run.h"
#include "runner/playtest/sim_player.h"
#include "scenes/scene_builders.h"

namespace {

// Stands in for the briefing: a shown button bound to the start operation.
class Briefing : public engine::Behaviour<Briefing> {
public:
    static constexpr std::string_view kClassName = "Briefing";
    void skipbtn() {}
    void listOperations(engine::Operations& ops) override { ops.add("skipbtn", &Briefing::skipbtn); }
};

void box(engine::Scene& s, std::string name, engine::Vec3 centre, engine::Vec3 size) {
    auto& o = s.create(std::move(name));
    o.transform().setLocalPosition(centre);
    o.addComponent<engine::BoxCollider>().setSize(size);
}

// A floor, the player at the origin facing +z, a soldier 15 m ahead that stands still and holds
// fire, and (or not) a wall between them.
struct Range {
    engine::World world;
    explicit Range(bool wall) {
        world.registerScene("Range", 0, [wall](engine::Scene& s) {
            box(s, "floor", {0, -0.5f, 0}, {100, 1, 100});
            if (wall) box(s, "wall", {0, 1.5f, 6}, {10, 3, 0.5f});
            fps::buildPlayer(s, "player", 0);
            auto& briefing = s.create("briefing");
            auto& owner = briefing.addComponent<Briefing>();
            briefing.addComponent<engine::Button>().bind(owner, "skipbtn");
            engine::GameObject& rival = squad::buildSoldierTemplate(s, "rival", "Enemy", {});
            s.instantiate(rival, {0, 0, 15}, engine::Quat::lookRotation({0, 0, -1}));
        });
        world.loadSceneNow(0);
        squad::setAiEnabled(world, false);
    }
    int play(double seconds) {
        playtest::SimPlayer player(playtest::averageProfile(), 7);
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            player.beforeFrame(world);
            world.runFrame(1.0 / 60);
        }
        return player.shotsFired();
    }
};

TEST(SimPlayer, NeverShootsAtASoldierBehindAWallAndDownsOneInTheOpen) {
    Range walled(true);
    EXPECT_EQ(walled.play(4), 0);
    EXPECT_EQ(squad::livingSoldiers(*walled.world.activeScene()).size(), 1u);

    Range open(false);
    EXPECT_GT(open.play(4), 0);
    EXPECT_TRUE(squad::livingSoldiers(*open.world.activeScene()).empty());
}

playtest::PlaytestSetup gameSetup(const playtest::Profile& profile, double dt = 1.0 / 60) {
    playtest::PlaytestSetup s;
    s.registerScenes = scenes::registerGameScenes;
    s.profile = profile;
    s.frameTime = dt;
    return s;
}

TEST(Playtest, ARunRepeatsExactlyFromItsSeed) {
    const playtest::PlaytestSetup setup = gameSetup(playtest::averageProfile());
    for (std::uint32_t seed : {3u, 11u}) {
        SCOPED_TRACE(seed);
        const playtest::RunResult a = playtest::playMission(setup, 2, seed);
        const playtest::RunResult b = playtest::playMission(setup, 2, seed);
        EXPECT_EQ(a.outcome, b.outcome);
        EXPECT_EQ(a.secondsLeft, b.secondsLeft);
        EXPECT_EQ(a.healthLost, b.healthLost);
        EXPECT_EQ(a.shots, b.shots);
        EXPECT_EQ(a.kills, b.kills);
        EXPECT_GT(a.shots, 0);
    }
}

TEST(Playtest, LevelListsAreReadStrictly) {
    struct Case {
        const char* text;
        std::vector<int> levels;  // empty: refused
    };
    const Case cases[] = {
        {"2", {2}},
        {"1-4", {1, 2, 3, 4}},
        {"30,1,2-3,2", {30, 1, 2, 3}},
        {"all", {}},
        {"0", {}},
        {"31", {}},
        {"3-1", {}},
        {"1,", {}},
        {"-", {}},
        {" 2", {}},
        {"2.5", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<int> levels;
        std::string error;
        const bool ok = playtest::parseLevels(c.text, levels, error);
        if (std::string_view(c.text) == "all") {
            EXPECT_TRUE(ok);
            EXPECT_EQ(levels.size(), 30u);
        } else if (c.levels.empty()) {
            EXPECT_FALSE(ok);
            EXPECT_NE(error.find("--playtest takes levels from 1 to 30"), std::string::npos) << error;
            EXPECT_TRUE(levels.empty());
        } else {
            EXPECT_TRUE(ok) << error;
            EXPECT_EQ(levels, c.levels);
        }
    }
}

}  // namespace

// Twenty frames a second or 144 play the same mission: the soldiers, the clock and the player's
// limits all run on time, not on frames, so the win rate holds within the noise of the seeds.
TEST(Playtest, TheFrameRateDoesNotChangeTheOdds) {
    auto wins = [](double dt) {
        const playtest::PlaytestSetup setup = gameSetup(playtest::averageProfile(), dt);
        std::vector<playtest::RunResult> runs;
        for (std::uint32_t seed = 1; seed <= 16; ++seed) runs.push_back(playtest::playMission(setup, 5, seed));
        return playtest::summarise(5, runs).wins;
    };
    const int slow = wins(0.05), fast = wins(0.007);
    EXPECT_GE(slow, 8);
    EXPECT_GE(fast, 8);
    EXPECT_LE(std::abs(slow - fast), 4) << slow << " wins at 20 fps, " << fast << " at 144 fps";
}

// The balance the game ships with, pinned: these seeded runs repeat exactly, so a change to a
// gun, a soldier or a level that moves the curve shows here first (and docs/playtest.md gives
// the whole table to measure it again).
TEST(Playtest, TheSeededDifficultyCurveHolds) {
    struct Case {
        const playtest::Profile& profile;
        int level;
        int wins;  // of ten runs, seeds 1 to 10
    };
    const Case cases[] = {
        {playtest::noviceProfile(), 1, 10},  {playtest::noviceProfile(), 2, 10},  {playtest::averageProfile(), 10, 10},
        {playtest::averageProfile(), 20, 8}, {playtest::averageProfile(), 25, 6}, {playtest::averageProfile(), 30, 4},
    };
    int before = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.profile.name) + " level " + std::to_string(c.level));
        const playtest::PlaytestSetup setup = gameSetup(c.profile);
        std::vector<playtest::RunResult> runs;
        for (std::uint32_t seed = 1; seed <= 10; ++seed) runs.push_back(playtest::playMission(setup, c.level, seed));
        const playtest::LevelSummary s = playtest::summarise(c.level, runs);
        EXPECT_EQ(s.wins, c.wins) << playtest::summaryLine(s);
        if (&c.profile == &playtest::averageProfile()) {
            EXPECT_LE(s.wins, before) << "a later level is won more often";
            before = s.wins;
        }
    }
}

TEST(Playtest, ASummaryTakesMediansOverTheRunsThatCount) {
    using playtest::Outcome;
    const std::vector<playtest::RunResult> runs = {
        {Outcome::Won, 60, 10, 9, 3},
        {Outcome::Won, 80, 30, 12, 3},
        {Outcome::Died, 0, 100, 20, 1},
        {Outcome::TimeUp, 0, 20, 0, 0},
    };
    const playtest::LevelSummary s = playtest::summarise(7, runs);
    EXPECT_EQ(s.wins, 2);
    EXPECT_DOUBLE_EQ(s.medianSecondsLeft.value(), 70);  // over the two wins only
    EXPECT_DOUBLE_EQ(s.medianHealthLost, 25);           // over all four
    EXPECT_DOUBLE_EQ(s.medianShotsPerKill.value(), 4);  // 3, 4 and 20: the run with no kill left out
    EXPECT_EQ(playtest::summaryLine(s), "level 7: won 2/4 (50%), time left 70 s, health lost 25, shots per kill 4.0");
    const playtest::LevelSummary none = playtest::summarise(3, {{Outcome::TimeUp, 0, 0, 0, 0}});
    EXPECT_EQ(playtest::summaryLine(none), "level 3: won 0/1 (0%), time left -, health lost 0, shots per kill -");
}
