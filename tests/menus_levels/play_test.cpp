// play_test.cpp: Play with and without a connection, and the interstitial it asks for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/keys.h"
#include "tests/menus_levels/level_screen.h"

namespace level_selection_test {
namespace {

namespace keys = progress::keys;
using Calls = std::vector<std::string>;

// Each test presses Play on a level screen opened with three levels unlocked, then compares the ad
// calls made since a mark, the objects on show and the stored level. The fixture waits until the
// ad service is initialised, so the tests differ only in connection, advert readiness and earlier
// presses. The scene name is read one frame after the press.
class PlayLevel : public ::testing::Test {
protected:
    void SetUp() override {
        env.write(keys::UnlockedLevel, 3);
        env.open();
        env.frames(2);  // the ad service reports itself initialised
        ASSERT_TRUE(env.ads().isInitialised());
    }
    LevelScreen env;
};

TEST_F(PlayLevel, WithAnInterstitialReadyShowsTheAdBreakAndTheAdvertThenLoadsTheMission) {
    env.ads().setReady(ads::AdKind::Interstitial, ads::Network::Default, true);
    // The mark comes after the set-up, so calls made while the screen opened are not counted as
    // the press's own.
    const std::size_t mark = env.mark();
    ASSERT_TRUE(env.click("playButton"));
    EXPECT_EQ(env.callsSince(mark, "interstitial"), Calls{"show interstitial default"});
    EXPECT_TRUE(env.object("AdsBreak").activeSelf());
    EXPECT_TRUE(env.object("loading").activeSelf());
    // No level button was pressed, so Play falls back on the highest unlocked level, 3.
    EXPECT_EQ(env.read(keys::Level), 3);
    EXPECT_EQ(env.logCount("on play btn--"), 1);
    env.frames(1);
    EXPECT_EQ(env.sceneName(), "Game Play");
}

TEST_F(PlayLevel, WithNoInterstitialReadyAsksEveryNetworkToLoadAndStillLoadsTheMission) {
    const std::size_t mark = env.mark();
    ASSERT_TRUE(env.click("playButton"));
    // Comparing the whole list fixes the order of the networks and also rules out any show call.
    EXPECT_EQ(env.callsSince(mark, "interstitial"),
              (Calls{"load interstitial default", "load interstitial admob", "load interstitial engine",
                     "load interstitial ironsource"}));
    env.frames(1);
    EXPECT_EQ(env.sceneName(), "Game Play");
    EXPECT_EQ(env.read(keys::Level), 3);
}

TEST_F(PlayLevel, ASecondScreenNetworkIsTriedWhenTheDefaultHasNone) {
    env.ads().setReady(ads::AdKind::Interstitial, ads::Network::Engine, true);
    const std::size_t mark = env.mark();
    ASSERT_TRUE(env.click("playButton"));
    // The exact match also means that the default network's lack of an advert causes no load
    // request once another network can show one.
    EXPECT_EQ(env.callsSince(mark, "interstitial"), Calls{"show interstitial engine"});
}

TEST_F(PlayLevel, WithoutAConnectionStartsTheLevelWithoutAdBreakOrInterstitial) {
    env.setInternet(false);
    // An advert is ready on purpose: the empty call list then proves that the missing connection
    // held it back.
    env.ads().setReady(ads::AdKind::Interstitial, ads::Network::Default, true);
    env.object("AdsBreak").show();  // left over, say; Play hides it
    const std::size_t mark = env.mark();
    ASSERT_TRUE(env.click("playButton"));
    EXPECT_TRUE(env.callsSince(mark, "interstitial").empty());
    EXPECT_FALSE(env.object("AdsBreak").activeSelf());
    EXPECT_TRUE(env.object("loading").activeSelf());
    EXPECT_EQ(env.read(keys::Level), 3);
    EXPECT_EQ(env.logCount("on play btn--"), 1);
    env.frames(1);
    EXPECT_EQ(env.sceneName(), "Game Play");
}

// The interstitial pays nothing: Play lowers the screen's reward flag, so a completed video
// afterwards (while this screen's listener is the only one) leaves "rewardvdo" alone.
TEST_F(PlayLevel, LowersTheRewardFlagRaisedByAnEarlierPaidRequest) {
    // This press must come first, or Play would find no raised flag to lower.
    ASSERT_TRUE(env.click("unlockLevelButton"));
    ASSERT_TRUE(env.click("playButton"));
    env.ads().completeRewarded();
    env.frames(1);
    EXPECT_EQ(env.read(keys::rewardvdo), 0);
}

}  // namespace
}  // namespace level_selection_test
