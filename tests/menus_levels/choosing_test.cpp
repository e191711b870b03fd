// choosing_test.cpp: selecting a level, the locked levels and leaving by the back key.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "progress/keys.h"
#include "tests/menus_levels/level_screen.h"

namespace level_selection_test {
namespace {

namespace keys = progress::keys;

// Drives the level screen by clicks, script calls and the back key, then reads the highlight,
// selection, settings and scene name to see what each did. This fixture stores ten open levels
// before the scene is opened, because the screen takes its state from the settings as it opens. It
// also marks the hand hint as dismissed. The tests that need other progress make their own screen.
class TenLevelsOpen : public ::testing::Test {
protected:
    void SetUp() override {
        env.write(keys::UnlockedLevel, 10);
        env.write(keys::Hand1, 1);
        env.open();
        env.seconds(0.5);
    }
    LevelScreen env;
};

TEST_F(TenLevelsOpen, EachSelectionLeavesOnlyTheSelectedLevelHighlighted) {
    EXPECT_EQ(env.highlightedLevels(), std::vector<int>{10});
    // Level 10 is selected at the start, so it comes last, when picking it is a real change again.
    for (int level : {4, 7, 1, 10}) {
        const int clicksBefore = env.clicks();
        ASSERT_TRUE(env.levelButton(level).getComponent<engine::Button>()->click()) << "level " << level;
        EXPECT_EQ(env.highlightedLevels(), std::vector<int>{level});
        EXPECT_EQ(env.screen().selectedLevel(), level);
        // Exactly one more click sound, so a selection that sounded twice would fail.
        EXPECT_EQ(env.clicks(), clicksBefore + 1);
    }
}

TEST_F(TenLevelsOpen, PlayStartsTheSelectedLevel) {
    ASSERT_TRUE(env.levelButton(7).getComponent<engine::Button>()->click());
    EXPECT_TRUE(env.click("playButton"));
    // The press itself shows the loading panel and stores the level; the scene changes in the next
    // frame, so these are checked before it runs.
    EXPECT_TRUE(env.object("loading").activeSelf());
    EXPECT_EQ(env.read(keys::Level), 7);
    EXPECT_EQ(env.logCount("on play btn--"), 1);
    env.frames(1);
    EXPECT_EQ(env.sceneName(), "Game Play");
    EXPECT_EQ(menus::LevelSelectionNew::instance(env.world), nullptr) << "the screen went with its scene";
}

TEST_F(TenLevelsOpen, ALockedLevelCannotBePickedNorPlayed) {
    EXPECT_FALSE(env.levelButton(11).getComponent<engine::Button>()->click());
    EXPECT_EQ(env.screen().selectedLevel(), 10);

    // A script can still select it directly; Play then refuses it.
    ASSERT_TRUE(env.screen().callOperation("LoadLevel", 20));
    EXPECT_EQ(env.screen().selectedLevel(), 20);
    const int clicksBefore = env.clicks();
    EXPECT_TRUE(env.click("playButton"));
    EXPECT_EQ(env.clicks(), clicksBefore + 1) << "the refused press still clicks";
    EXPECT_FALSE(env.stored(keys::Level));
    EXPECT_EQ(env.logCount("on play btn--"), 0);
    EXPECT_FALSE(env.object("loading").activeSelf());
    // No load is waiting, and the frame after it confirms that the scene stays.
    EXPECT_FALSE(env.world.loadPending());
    env.frames(1);
    EXPECT_EQ(env.sceneName(), "Level Selection");
}

TEST_F(TenLevelsOpen, PressingALockTypesTheLockedLevelText) {
    ASSERT_TRUE(env.clickLock(15));
    EXPECT_FALSE(env.clickLock(3)) << "an open level's lock is hidden";
    // The waits add up from the press: 0.9 s is before typing starts, 2.9 s finds the full message
    // and 7.9 s finds it cleared.
    env.seconds(0.9);
    EXPECT_EQ(env.text("LockLvlText"), "") << "typing starts 1 s after the press";
    env.seconds(2.0);
    EXPECT_EQ(env.text("LockLvlText"), env.screen().messages.at(1));
    EXPECT_EQ(env.text("networkpb"), "");
    env.seconds(5.0);
    EXPECT_EQ(env.text("LockLvlText"), "") << "a message line clears itself";
}

// An empty level stands for a call made without an argument.
struct BadLevel {
    std::string name;
    std::optional<int> level;
};

class SelectingANonLevel : public ::testing::TestWithParam<BadLevel> {};

TEST_P(SelectingANonLevel, IsRefusedWithOneLineAndChangesNothing) {
    LevelScreen env;
    env.write(keys::UnlockedLevel, 10);
    env.open();
    // The call counts as delivered even though the level is refused; the refusal shows in the
    // error line and the unchanged selection.
    ASSERT_TRUE(env.screen().callOperation("LoadLevel", GetParam().level));
    EXPECT_EQ(env.screen().selectedLevel(), 10);
    EXPECT_EQ(env.highlightedLevels(), std::vector<int>{10});
    // Taking the errors also clears them; left in place, they would fail the test when the screen
    // is destroyed.
    const std::vector<std::string> errors = env.takeErrors();
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_NE(errors.front().find("LoadLevel"), std::string::npos) << errors.front();
}

// 0 and 31 lie just outside the valid range of 1 to 30.
INSTANTIATE_TEST_SUITE_P(Levels, SelectingANonLevel,
                         ::testing::Values(BadLevel{"Zero", 0}, BadLevel{"NoArgument", std::nullopt},
                                           BadLevel{"PastTheLast", 31}, BadLevel{"Negative", -1}),
                         CaseName{});

TEST(LevelSelectionLeaving, BackKeyAndBackButtonLeaveForTheMainMenu) {
    for (bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "back key" : "back button");
        LevelScreen env;
        env.open();
        env.frames(1);
        const int clicksBefore = env.clicks();
        if (byKey) {
            // The key is acted on in the next frame, while the button below shows the loading
            // panel at once. Both have left after that one frame.
            env.world.input().pressBack();
        } else {
            ASSERT_TRUE(env.click("backButton"));
            EXPECT_TRUE(env.object("loading").activeSelf());
        }
        env.frames(1);
        EXPECT_EQ(env.clicks(), clicksBefore + 1);
        EXPECT_EQ(env.sceneName(), "Gun Selection");
    }
}

}  // namespace
}  // namespace level_selection_test
