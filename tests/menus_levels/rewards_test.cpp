// rewards_test.cpp: the two paid videos of the level selection: free coins and the next level.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "advertising/screen_ads.h"
#include "progress/keys.h"
#include "tests/menus_levels/level_screen.h"

namespace level_selection_test {
namespace {

namespace keys = progress::keys;

// A paid button stores a request key, a completed video is reported through the simulated ad
// service, and the next frame settles one waiting request and clears its key. The tests write a
// save, open the screen, press, complete or skip a video, run a frame and then read the store and
// the buttons. The unlock button differs from free coins in that its press raises the stored level
// count at once, while the buttons on screen wait for the video. A skipped video leaves its
// request standing.
class Rewards : public ::testing::Test {
protected:
    void openWith(int unlockedLevel, int coins = 50) {
        env.write(keys::UnlockedLevel, unlockedLevel);
        env.write(keys::TotalEarning, coins);
        env.write(keys::Hand1, 1);
        env.open();
        // The frames after opening give the ad service time to report itself initialised before a
        // paid button is pressed.
        env.frames(2);
    }
    void openFreeCoins() {
        ASSERT_TRUE(env.click("freeCoinsButton"));
        ASSERT_TRUE(env.object("FreeCashPanel").activeSelf());
    }
    LevelScreen env;
};

TEST_F(Rewards, FreeCoinsPayExactlyOneHundredOnceTheVideoCompletes) {
    openWith(2);
    openFreeCoins();
    ASSERT_TRUE(env.click("watchVideoButton"));
    EXPECT_EQ(env.read(keys::FreeCashLevelSelection), 1);
    env.frames(3);
    EXPECT_EQ(env.read(keys::TotalEarning), 50) << "nothing is paid before the outcome";

    env.ads().completeRewarded();
    env.frames(1);
    EXPECT_EQ(env.read(keys::TotalEarning), 150);
    EXPECT_EQ(env.read(keys::FreeCashLevelSelection), 0);
    EXPECT_EQ(env.read(keys::rewardvdo), 0);
    EXPECT_FALSE(env.object("FreeCashPanel").activeSelf());
    // The stored total is right one frame after the video; the label is read a frame later still.
    env.frames(1);
    EXPECT_EQ(env.text("youhave"), "$ 150");
    // If the reward were still raised, these frames would take the total to 250 or more.
    env.frames(10);
    EXPECT_EQ(env.read(keys::TotalEarning), 150) << "paid once";
}

TEST_F(Rewards, ASkippedFreeCoinsVideoPaysNothingAndTheRequestWaits) {
    openWith(2);
    openFreeCoins();
    env.ads().setReady(ads::AdKind::Rewarded, ads::Network::Default, true);  // a video to skip
    ASSERT_TRUE(env.click("watchVideoButton"));
    env.ads().skipRewarded();
    env.frames(1);
    EXPECT_EQ(env.read(keys::rewardvdo), 0);
    // The skip lowers the reward flag but not the request, which is why the later video can pay
    // without another press on the button.
    EXPECT_EQ(env.read(keys::FreeCashLevelSelection), 1);
    EXPECT_EQ(env.read(keys::TotalEarning), 50);
    EXPECT_TRUE(env.object("FreeCashPanel").activeSelf());

    env.ads().completeRewarded();
    env.frames(1);
    EXPECT_EQ(env.read(keys::TotalEarning), 150) << "a later completed video pays the waiting request";
}

TEST_F(Rewards, CoinsNearTheTopOfTheCounterDoNotWrapNegative) {
    // Adding 100 to a total 10 below the maximum would pass it by 90, so the payment has to stop
    // at the maximum.
    openWith(2, std::numeric_limits<int>::max() - 10);
    openFreeCoins();
    ASSERT_TRUE(env.click("watchVideoButton"));
    env.ads().completeRewarded();
    env.frames(1);
    EXPECT_EQ(env.read(keys::TotalEarning), std::numeric_limits<int>::max());
}

TEST_F(Rewards, ANegativeCoinTotalStillGetsItsHundred) {
    openWith(2, -40);
    openFreeCoins();
    ASSERT_TRUE(env.click("watchVideoButton"));
    env.ads().completeRewarded();
    env.frames(2);
    // -40 + 100 = 60: the negative total is not raised to zero first, which would give 100.
    EXPECT_EQ(env.read(keys::TotalEarning), 60);
    EXPECT_EQ(env.text("youhave"), "$ 60");
}

TEST_F(Rewards, EachUnlockPressRaisesTheCountAtOnceWhetherOrNotAVideoShows) {
    openWith(4);
    // No video completes between the presses, so the stored count climbs from 4 to 7 by the
    // presses alone. The request key stays at 1 throughout: it is a flag and does not tally how
    // many presses were made.
    for (int expected : {5, 6, 7}) {
        ASSERT_TRUE(env.click("unlockLevelButton"));
        EXPECT_EQ(env.read(keys::UnlockedLevel), expected);
        EXPECT_EQ(env.read(keys::UnlockLevelAds), 1);
    }
    EXPECT_FALSE(env.usable(5)) << "the buttons follow only when a completed video is reported";
}

TEST_F(Rewards, ACompletedUnlockVideoOpensSelectsAndHighlightsTheNewLevel) {
    openWith(4);
    // Selecting level 2 first makes the later checks meaningful: the move to level 5 can then only
    // come from the reward.
    ASSERT_TRUE(env.levelButton(2).getComponent<engine::Button>()->click());
    ASSERT_TRUE(env.click("unlockLevelButton"));
    env.ads().completeRewarded();
    env.frames(1);
    EXPECT_EQ(env.read(keys::UnlockLevelAds), 0);
    EXPECT_EQ(env.read(keys::rewardvdo), 0);
    EXPECT_TRUE(env.usable(5));
    EXPECT_FALSE(env.lockShown(5));
    // The video opens the screen up to the stored count of 5 and no further.
    EXPECT_FALSE(env.usable(6));
    EXPECT_EQ(env.highlightedLevels(), std::vector<int>{5});
    EXPECT_EQ(env.screen().selectedLevel(), 5);
    env.seconds(1.0);
    EXPECT_EQ(env.caption(5), "TARGETS 6");
    ASSERT_TRUE(env.click("playButton"));
    // Play stores the level the reward selected, so the selection is real and not just a
    // highlight.
    EXPECT_EQ(env.read(keys::Level), 5);
}

TEST_F(Rewards, ASkippedUnlockVideoKeepsTheRaisedCountForTheNextVisit) {
    openWith(4);
    ASSERT_TRUE(env.click("unlockLevelButton"));
    env.ads().skipRewarded();
    env.frames(1);
    EXPECT_EQ(env.read(keys::UnlockLevelAds), 1);
    EXPECT_EQ(env.read(keys::UnlockedLevel), 5);
    EXPECT_FALSE(env.usable(5));

    // Opening the screen again reads the raised count from the store, so level 5 becomes usable
    // although no video was ever completed.
    env.open();
    env.frames(1);
    EXPECT_TRUE(env.usable(5));
}

// One row follows a single press and its completed video. The stored count and the screen's count
// are kept apart because they may differ: the store can hold 31 or more, while the screen has
// thirty buttons.
struct Cap {
    std::string name;
    int stored;
    // With 1 here every level is open whatever the stored count says, yet the press still raises
    // that count, as from 3 to 4.
    int fullUnlock;
    int storedAfterPress;
    int openAfterVideo;  // the screen's count once the completed video is reported
};

class UnlockCap : public ::testing::TestWithParam<Cap> {};

TEST_P(UnlockCap, StoresNoCountPastThirtyOneAndAddressesNoButtonPastThirty) {
    const Cap& c = GetParam();
    LevelScreen env;
    env.write(keys::UnlockedLevel, c.stored);
    env.write(keys::FullUnlock, c.fullUnlock);
    env.open();
    env.frames(2);
    ASSERT_TRUE(env.click("unlockLevelButton"));
    EXPECT_EQ(env.read(keys::UnlockedLevel), c.storedAfterPress);
    env.ads().completeRewarded();
    env.frames(1);
    EXPECT_EQ(env.read(keys::UnlockLevelAds), 0);
    EXPECT_EQ(env.screen().unlockedCount(), c.openAfterVideo);
    // The selected and highlighted level must equal the capped count; using the stored 31 or 500
    // would address a button that does not exist.
    EXPECT_EQ(env.screen().selectedLevel(), c.openAfterVideo);
    EXPECT_EQ(env.highlightedLevels(), std::vector<int>{c.openAfterVideo});
    // All thirty buttons are checked, so an error of one at the edge of the open range shows up
    // with its level number.
    for (int level = 1; level <= 30; ++level) EXPECT_EQ(env.usable(level), level <= c.openAfterVideo) << level;
    ASSERT_TRUE(env.click("playButton"));
    EXPECT_EQ(env.read(keys::Level), c.openAfterVideo);
}

// From 29 both counts reach 30. From 30 the store goes to 31 while the screen stays at 30, and
// from 31 the press changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Counts, UnlockCap,
    ::testing::Values(Cap{"TwentyNineToThirty", 29, 0, 30, 30}, Cap{"ThirtyToThirtyOne", 30, 0, 31, 30},
                      Cap{"ThirtyOneStays", 31, 1, 31, 30}, Cap{"FullUnlockKeepsAllOpen", 3, 1, 4, 30},
                      // Hand-edited counts: a large one is never lowered, a negative one opens level 2.
                      Cap{"FiveHundredStays", 500, 0, 500, 30}, Cap{"NegativeOpensLevelTwo", -3, 0, 2, 2}),
    CaseName{});

TEST_F(Rewards, OneCompletedVideoPaysOneRequestFreeCoinsFirst) {
    openWith(4);
    openFreeCoins();
    ASSERT_TRUE(env.click("watchVideoButton"));
    // Both requests now wait together, and the unlock press has already stored a count of 5.
    ASSERT_TRUE(env.click("unlockLevelButton"));

    env.ads().completeRewarded();
    env.frames(1);
    EXPECT_EQ(env.read(keys::TotalEarning), 150);
    EXPECT_EQ(env.read(keys::FreeCashLevelSelection), 0);
    EXPECT_EQ(env.read(keys::UnlockLevelAds), 1);
    // Level 5 stays locked although the stored count includes it, because the first video was
    // spent on the coins.
    EXPECT_FALSE(env.usable(5));

    env.ads().completeRewarded();
    env.frames(1);
    EXPECT_EQ(env.read(keys::UnlockLevelAds), 0);
    EXPECT_TRUE(env.usable(5));
    // The second video goes to the unlock alone: the total stays at 150 and does not become 250.
    EXPECT_EQ(env.read(keys::TotalEarning), 150);
}

struct Offline {
    std::string name;
    std::string button;
};

class WithoutAConnection : public ::testing::TestWithParam<Offline> {};

TEST_P(WithoutAConnection, APaidButtonTypesTheNoConnectionTextAndStoresNothing) {
    LevelScreen env;
    env.write(keys::UnlockedLevel, 4);
    env.open();
    env.frames(2);
    // The connection drops only after the screen is open, so the check has to happen at the press.
    env.setInternet(false);
    // With a video ready, a request that got through would show up as "show rewarded default".
    env.ads().setReady(ads::AdKind::Rewarded, ads::Network::Default, true);
    const std::string watch = GetParam().button;
    // The watch button belongs to the free-coins panel, which must be opened first; this is done
    // before the mark.
    if (watch == "watchVideoButton") {
        ASSERT_TRUE(env.click("freeCoinsButton"));
    }
    const std::size_t mark = env.mark();
    ASSERT_TRUE(env.click(watch));

    EXPECT_EQ(env.read(keys::UnlockedLevel), 4);
    // The keys must not exist at all, which is stricter than reading 0 from them.
    EXPECT_FALSE(env.stored(keys::UnlockLevelAds));
    EXPECT_FALSE(env.stored(keys::FreeCashLevelSelection));
    EXPECT_TRUE(env.callsSince(mark, "rewarded").empty());
    if (watch == "watchVideoButton") {
        EXPECT_FALSE(env.object("FreeCashPanel").activeSelf());
    }
    // The message is typed over time, so it is compared only after three seconds.
    env.seconds(3.0);
    EXPECT_EQ(env.text("networkpb"), env.screen().messages.at(0));
    EXPECT_EQ(env.text("LockLvlText"), "");
}

INSTANTIATE_TEST_SUITE_P(Buttons, WithoutAConnection,
                         ::testing::Values(Offline{"FreeCoins", "watchVideoButton"},
                                           Offline{"UnlockLevel", "unlockLevelButton"}),
                         CaseName{});

}  // namespace
}  // namespace level_selection_test

namespace level_selection_test {
namespace {

// With no video ready anywhere, both paid buttons say so on the message line (the free-coins
// panel makes way for it) and their requests stand for the next completed video.
TEST(NoVideoReady, BothPaidButtonsSaySoOnTheMessageLine) {
    for (const char* pressed : {"unlockLevelButton", "watchVideoButton"}) {
        SCOPED_TRACE(pressed);
        // A new screen for each button keeps the request left by the first from affecting the
        // second.
        LevelScreen env;
        env.write(keys::UnlockedLevel, 2);
        env.write(keys::Hand1, 1);
        env.open();
        env.frames(2);
        if (std::string(pressed) == "watchVideoButton") {
            ASSERT_TRUE(env.click("freeCoinsButton"));
        }
        ASSERT_TRUE(env.click(pressed));
        EXPECT_FALSE(env.ads().advertOnShow().has_value());
        EXPECT_FALSE(env.object("FreeCashPanel").activeSelf());
        bool said = false;
        // The text is looked for frame by frame, for at most 240 frames, and the loop ends once
        // the whole message is on the line. A single late look could miss it if the line changed
        // afterwards.
        for (int i = 0; i < 240 && !said; ++i) {
            env.frames(1);
            said = env.text("networkpb") == advertising::kNoVideoReadyText;
        }
        EXPECT_TRUE(said);
    }
}

}  // namespace
}  // namespace level_selection_test
