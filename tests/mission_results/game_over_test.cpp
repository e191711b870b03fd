// The results screen: outcome panels, unlock rule, payout, labels, banner rotation, skip level.
#include <gtest/gtest.h>

#include <algorithm>

#include "advertising/ads.h"
#include "mission/game_over.h"
#include "platform/engine/world.h"
#include "presentation/bubble_fast.h"
#include "progress/keys.h"
#include "progress/scene_names.h"
#include "scenes/scene_builders.h"

namespace {

namespace keys = progress::keys;
using engine::World;

// A world holding the real results scene and the scenes its buttons lead to. Those are registered
// without a builder, so a test can tell where the player went from the active scene's name alone.
// open stores a mission's outcome and loads the screen, seconds runs it frame by frame, and the
// remaining helpers read labels, buttons, advert calls and the log. Set the adverts, device or
// random seed before open when the screen needs them from its first frame.
struct Results {
    World world;
    ads::SimulatedAdService& ads() { return *world.service<advertising::Ads>().simulated(); }
    engine::SettingsStore& store() { return world.settings(); }

    Results() {
        namespace names = progress::scenes;
        world.registerScene(std::string(names::GunSelection), names::GunSelectionIndex, {});
        world.registerScene(std::string(names::LevelSelection), names::LevelSelectionIndex, {});
        world.registerScene(std::string(names::GamePlay), names::GamePlayIndex, {});
        world.registerScene(std::string(names::GameOver), names::GameOverIndex, scenes::buildGameOverScene);
    }
    // Stores everything a finished mission hands over before loading the scene, since the screen
    // works from these keys. Omitted amounts are written as 0.
    void open(std::string_view outcome, int level, int unlocked, int earning = 0, int coins = 0, int time = 0) {
        store().writeText(keys::GameOver, outcome);
        store().writeInt(keys::Level, level);
        store().writeInt(keys::UnlockedLevel, unlocked);
        store().writeInt(keys::Earning, earning);
        store().writeInt(keys::TotalEarning, coins);
        store().writeInt(keys::Time, time);
        world.loadSceneNow(progress::scenes::GameOver);
    }
    void seconds(double s) {
        // Rounds to the nearest whole frame at 60 per second: 0.1 s is 6 frames, 2.25 s is 135 and
        // 0.02 s is a single frame.
        int n = static_cast<int>(s * 60 + 0.5);
        for (int i = 0; i < n; ++i) world.runFrame(1.0 / 60);
    }
    // The name must be unique in the scene. EXPECT_EQ only records a wrong count, and at(0) then
    // throws if nothing was found, so an empty list is never dereferenced.
    engine::GameObject& obj(std::string_view name) {
        auto all = world.findAll(name);
        EXPECT_EQ(all.size(), 1u) << name;
        return *all.at(0);
    }
    std::string label(std::string_view name) { return obj(name).getComponent<engine::Text>()->text; }
    bool pulsing(std::string_view name) { return obj(name).getComponent<presentation::BubbleFast>()->enabled(); }
    bool interactable(std::string_view name) { return obj(name).getComponent<engine::Button>()->interactable; }
    std::string scene() { return world.activeScene()->name(); }
    // Counts calls whose whole text matches; a partial name finds nothing.
    long count(std::string_view call) {
        auto& c = ads().calls();
        return std::count(c.begin(), c.end(), std::string(call));
    }
    bool logged(std::string_view line) {
        auto& l = world.log().lines();
        return std::find(l.begin(), l.end(), std::string(line)) != l.end();
    }
};

}  // namespace

TEST(ResultsScreen, WinUnlocksOnlyAtTheHighestLevelAndPaysTheEarning) {
    struct Case {
        int level, unlocked, expectUnlocked;
    };
    // Winning level 4 with 4 unlocked opens 5, while replaying level 2 with 7 unlocked changes
    // nothing. Level 30 opens 31, and 31 stays at 31, so the value stops there.
    for (Case c : {Case{4, 4, 5}, Case{2, 7, 7}, Case{30, 30, 31}, Case{31, 31, 31}}) {
        Results r;
        r.open(progress::game_over::LevelCompleted, c.level, c.unlocked, 420, 1000, 120);
        r.seconds(0.1);
        EXPECT_EQ(r.store().readInt(keys::UnlockedLevel), c.expectUnlocked) << "level " << c.level;
        // The 1000 coins held plus the 420 earned; a win pays whether or not it unlocks a level.
        EXPECT_EQ(r.store().readInt(keys::TotalEarning), 1420);
        EXPECT_EQ(r.label("earning"), "$ 1420");
        EXPECT_EQ(r.label("time"), "120 sec");
        EXPECT_TRUE(r.obj("levelComplete").activeInHierarchy());
        EXPECT_FALSE(r.obj("crash").activeInHierarchy());
    }
}

TEST(ResultsScreen, WinningTheLastLevelUnlocksEverythingAndRetiresNext) {
    Results r;
    r.open(progress::game_over::LevelCompleted, 30, 30, 450);
    r.seconds(0.1);
    EXPECT_EQ(r.store().readInt(keys::FullUnlock), 1);
    // There is no level 31 to play; the value only marks that level 30 has been won.
    EXPECT_EQ(r.store().readInt(keys::UnlockedLevel), 31);
    EXPECT_FALSE(r.pulsing("nextButton"));
    EXPECT_FALSE(r.interactable("nextButton"));
    EXPECT_FALSE(r.interactable("_hidebutton[0]"));

    // The contrast: after a win on level 12 there is still a next level, so Next pulses and can be
    // pressed.
    Results lower;
    lower.open(progress::game_over::LevelCompleted, 12, 12, 150);
    lower.seconds(0.1);
    EXPECT_TRUE(lower.pulsing("nextButton"));
    EXPECT_TRUE(lower.interactable("nextButton"));
    EXPECT_FALSE(lower.pulsing("restart"));
}

TEST(ResultsScreen, LossesUnlockNothingAndOnlyATimeOutGetsTheInterstitial) {
    struct Case {
        std::string_view outcome;
        const char* panel;
        bool interstitial;
    };
    // The empty and unknown outcomes open no panel, which the null panel name stands for.
    for (Case c : {Case{progress::game_over::Crash, "crash", false}, Case{progress::game_over::TimeUp, "timeUp", true},
                   Case{"", nullptr, false}, Case{"Bogus", nullptr, false}}) {
        Results r;
        r.open(c.outcome, 5, 5, 0, 200);
        r.seconds(0.1);
        EXPECT_EQ(r.store().readInt(keys::UnlockedLevel), 5);
        EXPECT_EQ(r.store().readInt(keys::TotalEarning), 200);
        // c.panel is tested first because building a string_view from a null pointer is undefined.
        for (const char* p : {"crash", "timeUp", "levelComplete"})
            EXPECT_EQ(r.obj(p).activeInHierarchy(), c.panel && std::string_view(p) == c.panel) << p;
        EXPECT_TRUE(r.obj("adsbreakText").activeInHierarchy());
        // The interstitial comes after a delay, so it is looked for 2.1 s into the screen. The
        // adsbreakText notice shows for every outcome, with or without an advert, and is gone by
        // 3.1 s.
        r.seconds(2.0);
        EXPECT_EQ(r.logged("admob played--"), c.interstitial) << c.outcome;
        EXPECT_EQ(r.count("load interstitial default"), c.interstitial ? 1 : 0);
        r.seconds(1.0);
        EXPECT_FALSE(r.obj("adsbreakText").activeInHierarchy());
    }
    Results t;
    t.open(progress::game_over::TimeUp, 5, 5);
    t.seconds(0.1);
    EXPECT_TRUE(t.pulsing("restart"));
}

TEST(ResultsScreen, BannerIsHiddenOnTheOldNetworkAndShownOnTheNextOne) {
    struct Case {
        int before, after;
        const char* hide;
        const char* show;
    };
    // The stored network steps 0, 1, 2 and back to 0. A value outside that range, such as 7,
    // starts again at 0 and has no old banner to hide.
    for (Case c : {Case{0, 1, "hide banner default", "show banner admob top-left standard"},
                   Case{1, 2, "hide banner admob", "show banner ironsource top-left standard"},
                   Case{2, 0, "hide banner ironsource", "show banner default top-left smart"},
                   Case{7, 0, nullptr, "show banner default top-left smart"}}) {
        Results r;
        r.ads().setInitialised(true);
        r.store().writeInt(keys::BannerValue, c.before);
        r.open(progress::game_over::Crash, 3, 3);
        r.seconds(0.1);
        EXPECT_EQ(r.store().readInt(keys::BannerValue), c.after);
        if (c.hide) {
            EXPECT_EQ(r.count(c.hide), 1) << c.before;
        }
        // The new network is stored and the old banner hidden at once, but the new banner follows
        // later: not yet at 0.1 s, there by 2.35 s.
        EXPECT_EQ(r.count(c.show), 0);
        r.seconds(2.25);
        EXPECT_EQ(r.count(c.show), 1) << c.before;
    }
}

TEST(ResultsScreen, SkipLevelPaysOnACompletedVideoOnly) {
    Results r;
    r.ads().setInitialised(true);
    r.ads().setReady(ads::AdKind::Rewarded, ads::Network::Default, true);
    r.open(progress::game_over::Crash, 6, 6);
    r.seconds(0.1);
    // The click is queued for the input step, so it happens inside the next frame as a player's
    // press would, not between frames.
    r.world.atNextInputStep([&] { r.obj("_hidebutton[0]").getComponent<engine::Button>()->click(); });
    r.seconds(0.1);
    // The press only records the request. It outlives a skipped video and is cleared when a
    // completed one pays it.
    EXPECT_EQ(r.store().readInt(keys::skiplevel), 1);
    EXPECT_EQ(r.count("show rewarded default"), 1);
    r.ads().skipRewarded();
    r.seconds(0.1);
    EXPECT_EQ(r.store().readInt(keys::rewardvdo), 0);
    EXPECT_EQ(r.store().readInt(keys::skiplevel), 1);
    EXPECT_EQ(r.scene(), "Game Over");
    r.ads().completeRewarded();  // no video on show: reported on the default network
    r.seconds(0.1);
    EXPECT_EQ(r.store().readInt(keys::skiplevel), 0);
    // Paying the skip counts as passing level 6, the highest unlocked, so level 7 opens and the
    // player is sent to the level list.
    EXPECT_EQ(r.store().readInt(keys::UnlockedLevel), 7);
    EXPECT_EQ(r.scene(), "Level Selection");
}

TEST(ResultsScreen, SkipWithoutAConnectionShowsTheNoticeForSevenSeconds) {
    Results r;
    r.world.device().reachability = engine::Reachability::None;
    r.open(progress::game_over::Crash, 6, 6);
    r.seconds(0.1);
    r.world.atNextInputStep([&] { r.obj("_hidebutton[0]").getComponent<engine::Button>()->click(); });
    r.seconds(0.1);
    EXPECT_TRUE(r.obj("netproblem").activeInHierarchy());
    // Without a connection no request is stored, so a video completed later cannot pay for this
    // press.
    EXPECT_EQ(r.store().readInt(keys::skiplevel), 0);
    EXPECT_EQ(r.count("show rewarded default"), 0);
    // Brackets the seven seconds: with the 0.1 s already run the notice is still up after 6.9 s,
    // and it is gone after 7.2 s.
    r.seconds(6.8);
    EXPECT_TRUE(r.obj("netproblem").activeInHierarchy());
    r.seconds(0.3);
    EXPECT_FALSE(r.obj("netproblem").activeInHierarchy());
}

TEST(ResultsScreen, ButtonsAndTheBackKeyLeaveTheScreen) {
    struct Case {
        const char* button;  // nullptr: the back key
        const char* scene;
        int levelAfter;
    };
    // The mission was level 8 with 9 unlocked. Only Next moves the stored level on to 9; the other
    // ways out leave it at 8.
    for (Case c : {Case{"nextButton", "Game Play", 9}, Case{"restart", "Game Play", 8},
                   Case{"homeButton", "Gun Selection", 8}, Case{nullptr, "Level Selection", 8}}) {
        Results r;
        r.open(progress::game_over::LevelCompleted, 8, 9);
        r.seconds(0.1);
        if (c.button)
            r.world.atNextInputStep([&] { r.obj(c.button).getComponent<engine::Button>()->click(); });
        else
            r.world.input().pressBack();
        r.seconds(0.2);
        EXPECT_EQ(r.scene(), c.scene);
        EXPECT_EQ(r.store().readInt(keys::Level), c.levelAfter);
        // The rate panel is requested on the same path that advances the level, so only Next sets
        // it.
        EXPECT_EQ(r.store().readInt(keys::ShowRateUsPanel), c.levelAfter == 9 ? 1 : 0);
    }
}

TEST(ResultsScreen, AccuracyIsNeverZeroNorAHundred) {
    // Each starts at the opposite end, so the first reading replaces both.
    int low = 100, high = 0;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        Results r;
        // Seeded before open, because the accuracy is drawn as the screen starts. Fixed seeds give
        // the same 300 readings on each run.
        r.world.random().seed(seed);
        r.open(progress::game_over::Crash, 2, 2);
        r.seconds(0.02);
        std::string text = r.label("accuracy");
        ASSERT_TRUE(text.ends_with(" %")) << text;
        // stoi stops at the first character that is not a digit, so "57 %" gives 57.
        int v = std::stoi(text);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_GE(low, 1);
    EXPECT_LE(high, 99);
    EXPECT_LT(low, 10);  // the draw spans the range
    EXPECT_GT(high, 90);
}

TEST(ResultsScreen, CoinsSaturateInsteadOfWrapping) {
    Results r;
    // 2147483600 + 450 is 403 more than an int can hold. The total must stop at 2147483647;
    // wrapping would leave the player with a negative balance.
    r.open(progress::game_over::LevelCompleted, 3, 3, 450, 2147483600);
    r.seconds(0.02);
    EXPECT_EQ(r.store().readInt(keys::TotalEarning), 2147483647);
}
