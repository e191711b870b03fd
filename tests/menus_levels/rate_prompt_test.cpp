// rate_prompt_test.cpp: the rating prompt offered after Next on the results screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/web_links.h"
#include "progress/keys.h"
#include "progress/scene_names.h"
#include "tests/menus_levels/level_screen.h"

namespace level_selection_test {
namespace {

namespace keys = progress::keys;

// A stored request makes the level screen start a half-second timer, and these tests follow the
// prompt from there through the back key or one of its buttons. Two states are watched separately:
// whether the panel is visible, and the screen's pending flag, which makes the back key stay on
// the screen for one press. They can differ, since some paths close the panel and leave the flag
// raised.
class RatePrompt : public ::testing::Test {
protected:
    void SetUp() override {
        // The request has to be stored before the scene opens, because opening it already resets
        // the key to 0.
        env.write(keys::ShowRateUsPanel, 1);
        env.write(keys::Hand1, 1);
        env.open();
    }
    bool promptShown() { return env.object("rateUs").activeSelf(); }
    void openPrompt() {
        env.seconds(0.6);
        // A failed ASSERT leaves only this helper, so the calling test would still run on.
        ASSERT_TRUE(promptShown());
    }
    void pressBack() {
        env.world.input().pressBack();
        env.frames(1);
    }
    LevelScreen env;
};

TEST_F(RatePrompt, OpensHalfASecondAfterCreationOnceAndResetsTheRequest) {
    EXPECT_EQ(env.read(keys::ShowRateUsPanel), 0);
    EXPECT_TRUE(env.screen().ratePromptPending());
    // 0.45 seconds and then 0.1 more bracket the half second: closed at 0.45, open by 0.55.
    env.seconds(0.45);
    EXPECT_FALSE(promptShown());
    const int clicksBefore = env.clicks();
    env.seconds(0.1);
    EXPECT_TRUE(promptShown());
    EXPECT_EQ(env.clicks(), clicksBefore + 1) << "the prompt opens with a click";

    // The next visit offers no prompt.
    ASSERT_TRUE(env.world.loadSceneNow(progress::scenes::LevelSelection));
    EXPECT_FALSE(env.screen().ratePromptPending());
    env.seconds(2.0);
    EXPECT_FALSE(promptShown());
}

// A plain TEST is used because the fixture's set-up would store the request.
TEST(RatePromptAbsent, NoRequestNoPrompt) {
    LevelScreen env;
    env.open();
    EXPECT_FALSE(env.screen().ratePromptPending());
    env.seconds(2.0);
    EXPECT_FALSE(env.object("rateUs").activeSelf());
    // This asks whether the key exists at all; reading it would give 0 for a reset request too.
    EXPECT_FALSE(env.stored(keys::ShowRateUsPanel));
}

TEST_F(RatePrompt, BackKeyClosesTheOpenPromptThenLeavesOnTheNextPress) {
    openPrompt();
    pressBack();
    EXPECT_FALSE(promptShown());
    // Closing by the back key also lowers the flag, which is why a single further press leaves.
    EXPECT_FALSE(env.screen().ratePromptPending());
    EXPECT_EQ(env.sceneName(), "Level Selection");
    pressBack();
    EXPECT_EQ(env.sceneName(), "Gun Selection");
}

TEST_F(RatePrompt, BackKeyBeforeThePromptOpensClearsTheFlagAndThePromptStillOpens) {
    env.frames(2);
    pressBack();
    EXPECT_EQ(env.sceneName(), "Level Selection");
    EXPECT_FALSE(env.screen().ratePromptPending());
    // The early back press lowered the flag but did not cancel the timer, so the panel still
    // appears.
    env.seconds(0.6);
    EXPECT_TRUE(promptShown());
}

struct Choice {
    std::string name;
    std::string button;
    std::vector<std::string> urls;
};

// The set-up and helpers come from RatePrompt; the parameter interface adds only GetParam.
class PromptChoice : public RatePrompt, public ::testing::WithParamInterface<Choice> {};

// Later, Rate us and More games close the prompt but keep the flag: the next back key only
// clears it, the one after leaves.
TEST_P(PromptChoice, ClosesThePromptKeepsTheFlagAndOpensItsPage) {
    openPrompt();
    const int clicksBefore = env.clicks();
    ASSERT_TRUE(env.click(GetParam().button));
    EXPECT_FALSE(promptShown());
    EXPECT_EQ(env.clicks(), clicksBefore + 1);
    // The full list is compared, so Later, with an empty one, must open no page and the others
    // exactly one.
    EXPECT_EQ(env.world.device().openedUrls(), GetParam().urls);
    EXPECT_TRUE(env.screen().ratePromptPending());

    pressBack();
    EXPECT_EQ(env.sceneName(), "Level Selection");
    EXPECT_FALSE(env.screen().ratePromptPending());
    pressBack();
    EXPECT_EQ(env.sceneName(), "Gun Selection");
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, PromptChoice,
    ::testing::Values(Choice{"Later", "laterButton", {}},
                      Choice{"RateUs", "rateUsButton", {std::string(menus::links::StorePage)}},
                      Choice{"MoreApps", "moreAppsButton", {std::string(menus::links::DeveloperPage)}}),
    CaseName{});

}  // namespace
}  // namespace level_selection_test
