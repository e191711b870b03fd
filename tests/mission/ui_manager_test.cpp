// The mission controller's rules that only show in odd moments: results in one frame, the pause,
// the back key, stale requests, out-of-range levels and a win that must not outlive its mission.
#include <gtest/gtest.h>

#include <limits>

#include "advertising/ads.h"
#include "platform/engine/audio.h"
#include "platform/squad/soldier_queries.h"
#include "platform/tween/tweens.h"
#include "tests/gameplay_scene/mission_world.h"

using gameplay_test::Mission;
namespace keys = progress::keys;

namespace {

// Clicks the controller plays through its click source, in the frames since `from`.
long clicksSince(Mission& m, std::size_t from) {
    const auto& events = m.world.audio().events();
    long n = 0;
    for (std::size_t i = from; i < events.size(); ++i)
        n += events[i].kind == engine::AudioEvent::Kind::OneShot && events[i].source == "source";
    return n;
}

}  // namespace

TEST(MissionHandOver, OneFrameWithEveryOutcomeEndsAsACrash) {
    Mission m;
    m.open(2);
    m.frames(2);
    m.ui().mytime = 0.001f;
    m.ui().isGameCompleted = true;
    m.ui().gameOver = true;
    m.frames(1);
    EXPECT_EQ(m.world.settings().readText(keys::GameOver), "Crash");
    EXPECT_EQ(m.scene(), "Game Over");
}

TEST(MissionHandOver, TimeIsTruncatedAndOnlyAWinWritesTheEarning) {
    struct Case {
        float left;
        bool won;
        int time, earning;
    };
    for (Case c : {Case{37.9f, true, 37, 150}, Case{349.5f, true, 349, 0}, Case{350.5f, true, 350, 450},
                   Case{9.95f, true, 9, 0}, Case{120.7f, false, 120, 0},
                   // Far beyond what "Time" holds, it keeps the nearest end.
                   Case{-3e9f, false, std::numeric_limits<int>::min(), 0}}) {
        Mission m;
        m.open(2);
        m.frames(2);
        m.world.settings().writeInt(keys::Earning, 0);
        m.ui().mytime = c.left + static_cast<float>(gameplay_test::kFrame);
        if (c.won)
            m.ui().isGameCompleted = true;
        else
            m.ui().gameOver = true;
        m.frames(1);
        EXPECT_EQ(m.world.settings().readInt(keys::Time), c.time) << c.left;
        EXPECT_EQ(m.world.settings().readInt(keys::Earning), c.earning) << c.left;
    }
}

TEST(MissionPause, StopsTheClockAndHoldsAWinUntilResumed) {
    Mission m;
    m.open(3);
    m.frames(2);
    m.startPlaying();
    ASSERT_TRUE(m.press("pauseButton"));
    m.frames(1);
    float frozen = m.ui().mytime;
    std::string label = m.obj("timeText").getComponent<engine::Text>()->text;
    // The last kill while paused: the panel slides in and the win is raised on real time...
    squad::killSoldiers(*m.world.activeScene(), static_cast<int>(m.soldiers().size()));
    m.seconds(2.6);
    EXPECT_EQ(m.ui().mytime, frozen);
    EXPECT_EQ(m.obj("timeText").getComponent<engine::Text>()->text, label);
    EXPECT_EQ(m.logged("game completed"), 1);
    EXPECT_TRUE(m.ui().isGameCompleted);
    EXPECT_NEAR(m.obj("missionComplete").rect()->anchoredPosition.y, 0, 1e-3);
    m.seconds(1);
    EXPECT_EQ(m.scene(), "Game Play");  // ...but handed over only after resuming
    ASSERT_TRUE(m.press("resumeButton"));
    m.frames(2);
    EXPECT_EQ(m.scene(), "Game Over");
    EXPECT_EQ(m.world.settings().readText(keys::GameOver), "LevelCompleted");
}

TEST(MissionBackKey, ClosesThePauseMenuWithTwoClicksAndPrefersItOverTheExitPrompt) {
    Mission m;
    m.open(2);
    m.frames(2);
    m.startPlaying();
    ASSERT_TRUE(m.press("pauseButton"));
    m.frames(1);
    std::size_t mark = m.world.audio().events().size();
    m.world.input().pressBack();
    m.frames(1);
    EXPECT_EQ(clicksSince(m, mark), 2);
    EXPECT_FALSE(m.shown("pauseMenu"));
    EXPECT_EQ(m.world.time().timeScale(), 1);

    // Pause menu and exit prompt both open: the pause branch acts and the prompt's flag stays.
    m.world.input().pressBack();
    m.frames(1);
    EXPECT_TRUE(m.ui().isExit);
    m.ui().PauseBtnFun();
    m.world.input().pressBack();
    m.frames(1);
    EXPECT_FALSE(m.ui().isPause);
    EXPECT_TRUE(m.ui().isExit);
    EXPECT_EQ(m.world.time().timeScale(), 1);
}

TEST(MissionRevive, AStaleRequestIsPaidByALaterMission) {
    Mission m;
    m.world.settings().writeInt(keys::Rebirth, 1);  // left by a skipped video in an earlier mission
    m.open(4);
    m.frames(2);
    m.world.settings().writeInt(keys::rewardvdo, 1);
    m.frames(1);
    EXPECT_EQ(m.world.settings().readInt(keys::Rebirth), 0);
    EXPECT_EQ(m.world.settings().readInt(keys::rewardvdo), 0);
    EXPECT_TRUE(m.shown("loading"));
    EXPECT_TRUE(m.world.loadPending());
}

TEST(MissionRevive, ASkippedVideoKeepsTheOfferWaiting) {
    Mission m;
    m.open(2);
    m.frames(2);
    m.startPlaying();
    auto* ads = m.world.service<advertising::Ads>().simulated();
    ads->setReady(ads::AdKind::Rewarded, ads::Network::Default, true);
    m.ui().WatchAdToLive();
    EXPECT_EQ(m.world.settings().readInt(keys::Rebirth), 1);
    ads->skipRewarded();
    m.frames(2);
    EXPECT_EQ(m.world.settings().readInt(keys::rewardvdo), 0);
    EXPECT_EQ(m.world.settings().readInt(keys::Rebirth), 1);
    EXPECT_FALSE(m.world.loadPending());
}

TEST(MissionWin, ARestartWithinTheDelayDoesNotWinTheNewMission) {
    Mission m;
    m.open(3);
    m.frames(2);
    m.startPlaying();
    squad::killSoldiers(*m.world.activeScene(), static_cast<int>(m.soldiers().size()));
    m.frames(1);
    m.ui().Restart();
    m.seconds(0.2);  // the background load has replaced the scene
    ASSERT_EQ(m.scene(), "Game Play");
    m.seconds(3);
    EXPECT_EQ(m.logged("game completed"), 0);
    EXPECT_FALSE(m.ui().isGameCompleted);
    EXPECT_EQ(m.scene(), "Game Play");
}

TEST(MissionWin, ASoldierHitAfterDeathCountsOnce) {
    Mission m;
    m.open(5);
    m.frames(2);
    m.startPlaying();
    squad::Health* first = m.soldiers().front();
    squad::killSoldier(*first);
    long demage = m.logged("player demage");
    first->applyDamage(500, {});
    squad::killSoldier(*first);
    m.frames(1);
    EXPECT_EQ(m.gpm().enmieCounter, 1);
    EXPECT_EQ(m.logged("player demage"), demage);
    EXPECT_EQ(m.obj("numOfTargets").getComponent<engine::Text>()->text, "1/" + std::to_string(m.gpm().targetFor(5)));
}

TEST(MissionLevels, StoredLevelsOutsideTheTableNeitherCrashNorIndexOutside) {
    for (int level : {0, -4, 31, 500}) {
        Mission m;
        m.open(level);
        // Mission setup plays the nearest real level; the clock has no time for another number,
        // so the mission times out on its first frame, as the countdown table leaves it.
        EXPECT_GE(m.gpm().levelpref, 1);
        EXPECT_LE(m.gpm().levelpref, 30);
        m.frames(1);
        EXPECT_EQ(m.world.settings().readText(keys::GameOver), "TimeUp") << level;
        EXPECT_TRUE(m.errors.empty()) << level;
    }
}

// A skip key left at 1 by an earlier visit makes the controller's own switch at 26 s only clear
// it; the intro still hands over to the briefing by itself, so the player is never left in it.
TEST(MissionIntro, AStaleSkipKeyOnlyClearsItselfAndTheIntroStillEnds) {
    Mission m;
    m.world.settings().writeInt(keys::skipStartScene, 1);
    m.open(1);
    m.frames(2);
    m.seconds(7.6);
    EXPECT_FALSE(m.shown("startscene"));
    EXPECT_TRUE(m.shown("objectivepanel"));
    m.seconds(2.25);
    ASSERT_TRUE(m.press("startbtn"));
    m.seconds(16.6);  // 26.2 s of the mission's scaled time
    EXPECT_EQ(m.world.settings().readInt(keys::skipStartScene), 0);
    EXPECT_FALSE(m.shown("startscene"));
    EXPECT_FALSE(m.shown("objectivepanel"));
    EXPECT_EQ(m.logged("tutorial script played"), 1);
}

TEST(MissionTutorial, ScaleZeroHoldsThePicturesButNotTheRealTimeCalls) {
    Mission m;
    m.open(1);
    m.frames(2);
    m.ui().skipStartScene();
    m.seconds(2.25);
    m.ui().skipbtn();
    m.frames(1);
    m.world.time().setTimeScale(0);
    m.seconds(52);
    EXPECT_FALSE(m.shown("tutorialImages[1]"));                                      // the 2.5 s wait stands still
    EXPECT_EQ(m.soldiers().size(), static_cast<std::size_t>(m.gpm().targetFor(1)));  // the 51 s call ran
    m.world.time().setTimeScale(1);
    m.seconds(2.6);
    EXPECT_TRUE(m.shown("tutorialImages[1]"));
}
