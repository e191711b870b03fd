// opening_test.cpp: what the level selection shows as it opens, from the stored progress.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/keys.h"
#include "progress/scene_names.h"
#include "scenes/level_table.h"
#include "tests/menus_levels/level_screen.h"

namespace level_selection_test {
namespace {

namespace keys = progress::keys;

// Opens the level screen on various stored progress and compares its buttons, captions, texts and
// settings with what that progress should give. Settings are written before the scene opens, as it
// reads them then. Some checks come straight after open(), when the objects exist but have not
// started, and others after one or more frames. This helper builds the caption an open level
// shows; level 1 is the exception, with its own word.
std::string targetsCaption(int level) {
    return "TARGETS " + std::to_string(scenes::kLevelTargets[static_cast<std::size_t>(level - 1)]);
}

std::vector<int> onlyLevel(int level) { return {level}; }

TEST(LevelSelectionOpening, FirstLaunchOffersOnlyTheTutorialHighlighted) {
    LevelScreen env;
    env.open();
    // Nothing was stored and read() falls back to 0, so a 1 here means that the screen itself
    // wrote the first level.
    EXPECT_EQ(env.read(keys::UnlockedLevel), 1);
    EXPECT_EQ(env.highlightedLevels(), onlyLevel(1));
    // Checked before any frame runs, so the click comes from creating the screen.
    EXPECT_EQ(env.clicks(), 1) << "the level set-up clicks once as the screen opens";
    env.seconds(1.0);

    EXPECT_TRUE(env.usable(1));
    EXPECT_EQ(env.caption(1), "TUTORIAL");
    EXPECT_FALSE(env.lockShown(1));
    for (int level = 2; level <= 30; ++level) {
        EXPECT_FALSE(env.usable(level)) << "level " << level;
        EXPECT_TRUE(env.lockShown(level)) << "level " << level;
        EXPECT_EQ(env.caption(level), "LEVEL " + std::to_string(level)) << "a locked button keeps its scene caption";
    }
    EXPECT_EQ(env.screen().selectedLevel(), 1);
    EXPECT_EQ(env.text("youhave"), "$ 0");
    EXPECT_EQ(env.logCount("15 level unlock"), 0);
}

// Scripts and scene dumps find the screen's objects by the names of its fields.
TEST(LevelSelectionOpening, SceneObjectsAreNamedAfterTheFieldsThatHoldThem) {
    LevelScreen env;
    env.open();
    menus::LevelSelectionNew& s = env.screen();
    for (int i = 0; i < 30; ++i) {
        const auto index = static_cast<std::size_t>(i);
        ASSERT_NE(s.levelButton[index], nullptr);
        // Compares addresses, so field i has to hold the very object named for level i + 1; an
        // equal-looking button in the wrong slot fails.
        EXPECT_EQ(&s.levelButton[index]->gameObject(), &env.levelButton(i + 1));
        EXPECT_EQ(s.numberOfTargets[index], scenes::kLevelTargets[index]);
    }
    EXPECT_EQ(s.networkpb, &env.object("networkpb"));
    EXPECT_EQ(s.LockLvlText, &env.object("LockLvlText"));
    EXPECT_EQ(&s.youhave->gameObject(), &env.object("youhave"));
    EXPECT_EQ(s.FreeCashPanel, &env.object("FreeCashPanel"));
    EXPECT_EQ(s.AdsBreak, &env.object("AdsBreak"));
    EXPECT_EQ(s.loading, &env.object("loading"));
    EXPECT_EQ(s.rateUs, &env.object("rateUs"));
    EXPECT_EQ(s.hand, &env.object("hand"));
    EXPECT_EQ(&s.buttonclick->gameObject(), &env.object("buttonclick"));
    ASSERT_GE(s.messages.size(), 2U);
    // The two messages go to different situations, so a test on the text could not tell them apart
    // if they were equal.
    EXPECT_NE(s.messages[0], s.messages[1]);
}

TEST(LevelSelectionOpening, CreationShowsTheBannerFirstAndStartRaisesTheScreen) {
    LevelScreen env;
    // Time is stopped beforehand so that the scale of 1 seen later is known to be set by the
    // screen.
    env.world.time().setTimeScale(0);
    env.open();
    // A comparison with the full list: the banner is the first and only ad call made while the
    // scene is created.
    EXPECT_EQ(env.callsSince(0), std::vector<std::string>{"show banner default top-left smart"});
    ASSERT_NE(menus::LevelSelectionNew::instance(env.world), nullptr);
    // The first frame runs the start step, which restores the time scale, keeps the display awake
    // and registers for the video outcomes.
    env.frames(1);
    EXPECT_EQ(env.world.time().timeScale(), 1.0);
    EXPECT_TRUE(env.world.device().screenKeptAwake());
    // One listener per outcome; a double registration would show as 2.
    EXPECT_EQ(env.ads().listenerCount(ads::VideoOutcome::Completed), 1U);
    EXPECT_EQ(env.ads().listenerCount(ads::VideoOutcome::Skipped), 1U);
}

struct Progress {
    std::string name;
    int unlockedLevel;
    int fullUnlock;
    int usableLevels;      // levels 1 to this are usable, the rest locked
    int highlightedLevel;  // the one highlighted, and the one Play starts
    int unlockLines;       // "15 level unlock" lines: on creation and on start
};

// Each case covers both the look of the buttons and what Play does when the player selects
// nothing.
class StoredProgress : public ::testing::TestWithParam<Progress> {};

TEST_P(StoredProgress, SetsUpTheButtonsAndPlayStartsTheHighestOpenLevel) {
    const Progress& p = GetParam();
    LevelScreen env;
    env.write(keys::UnlockedLevel, p.unlockedLevel);
    env.write(keys::FullUnlock, p.fullUnlock);
    env.open();
    env.seconds(1.0);

    for (int level = 1; level <= 30; ++level) {
        const bool open = level <= p.usableLevels;
        EXPECT_EQ(env.usable(level), open) << "level " << level;
        EXPECT_EQ(env.lockShown(level), !open) << "level " << level;
        if (open) {
            EXPECT_EQ(env.caption(level), level == 1 ? std::string("TUTORIAL") : targetsCaption(level))
                << "level " << level;
        }
    }
    EXPECT_EQ(env.highlightedLevels(), onlyLevel(p.highlightedLevel));
    EXPECT_EQ(env.screen().selectedLevel(), p.highlightedLevel);
    // The count is held to the buttons that exist: a stored 500 gives 30 and a stored -3 gives 1.
    EXPECT_EQ(env.screen().unlockedCount(), p.usableLevels);
    EXPECT_EQ(env.logCount("15 level unlock"), p.unlockLines);
    // The correction stays in the screen, so a stored 500 or -3 is still there afterwards.
    EXPECT_EQ(env.read(keys::UnlockedLevel), p.unlockedLevel) << "opening the screen never rewrites progress";

    // No level was picked, so Play has to use the selection made at opening.
    EXPECT_TRUE(env.click("playButton"));
    env.frames(1);
    EXPECT_EQ(env.read(keys::Level), p.highlightedLevel);
    EXPECT_EQ(env.sceneName(), "Game Play");
}

// The full unlock outranks the count: 3 with the flag set opens 30 levels, while 5 without it
// opens 5. In these cases the unlock lines appear with the flag and not with a count of 30 alone.
INSTANTIATE_TEST_SUITE_P(Levels, StoredProgress,
                         ::testing::Values(Progress{"FifthLevelReached", 5, 0, 5, 5, 0},
                                           Progress{"AllThirtyByCount", 30, 0, 30, 30, 0},
                                           Progress{"LastLevelWon", 31, 1, 30, 30, 2},
                                           Progress{"FullUnlockWhateverTheCount", 3, 1, 30, 30, 2},
                                           // Hand-edited saves: no crash, no button past level 30, level 1 always open.
                                           Progress{"CountOf500", 500, 0, 30, 30, 0},
                                           Progress{"NegativeCount", -3, 0, 1, 1, 0}),
                         CaseName{});

// The sign stays after the dollar sign and the total is not raised to zero.
TEST(LevelSelectionOpening, NegativeCoinTotalIsShownAsStored) {
    LevelScreen env;
    env.write(keys::TotalEarning, -40);
    env.open();
    env.frames(1);
    EXPECT_EQ(env.text("youhave"), "$ -40");
}

// Leaves the settings empty, so the hint has not been dismissed before.
class HandHint : public ::testing::Test {
protected:
    LevelScreen env;
    float handX() { return env.object("hand").rect()->anchoredPosition.x; }
};

TEST_F(HandHint, SwingsUntilTappedAndNeverReturns) {
    env.open();
    EXPECT_FALSE(env.object("hand").activeSelf());
    env.world.time().setTimeScale(0);  // the swing runs on unscaled time
    env.frames(1);
    ASSERT_TRUE(env.object("hand").activeSelf());
    // Read after the first frame, when the hand has been shown and its swing has begun.
    const float startX = handX();
    env.seconds(1.0);
    EXPECT_LT(handX(), startX) << "the hand moves toward -508";
    const int clicksBefore = env.clicks();

    EXPECT_TRUE(env.click("hand"));
    EXPECT_FALSE(env.object("hand").activeSelf());
    EXPECT_EQ(env.read(progress::keys::Hand1), 1);
    EXPECT_EQ(env.clicks(), clicksBefore) << "dismissing the hint makes no click";
    const float stoppedX = handX();
    env.seconds(1.0);
    // Compared exactly after a full second; a swing still running on the hidden hand would have
    // moved it.
    EXPECT_EQ(handX(), stoppedX) << "the swing was cancelled";

    // Loads the scene again in the same world, so the stored Hand1 survives and keeps the new hand
    // hidden.
    ASSERT_TRUE(env.world.loadSceneNow(progress::scenes::LevelSelection));
    env.seconds(0.5);
    EXPECT_FALSE(env.object("hand").activeSelf());
}

}  // namespace
}  // namespace level_selection_test
