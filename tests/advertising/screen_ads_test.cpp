// screen_ads_test.cpp: the screens' advert steps, their listeners and the rewarded-video handshake.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "progress/keys.h"
#include "tests/advertising/ad_fixture.h"

namespace advertising::testing {

namespace keys = progress::keys;
namespace {

using Calls = std::vector<std::string>;
// Puts fixture screens into an AdWorld and follows their advert calls and rewarded videos over
// frames and scene changes. One group compares the call log window by window: at creation, in the
// first frame, in the second, and then silence. Another follows the results screen's banner over
// repeated visits, with its state in the settings. The rest deals with the handshake: a request
// raises a flag and stores a request key, a completed video makes the listener write "rewardvdo"
// if that flag is up, and the screen's frame check turns the two keys into a payout.
constexpr std::string_view kScreenObject = "Screen";

const std::string kDefaultBanner = "show banner default top-left smart";
// Logs are compared as whole lists, so the network order here is part of what is tested.
const Calls kPreload{"load rewarded default", "load rewarded admob", "load rewarded engine"};

// Lets a table row mix single calls with the shared preload: {"initialise"} and kPreload give a
// list of four.
Calls joined(std::initializer_list<Calls> parts) {
    Calls all;
    for (const Calls& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct RowCase {
    std::string name;
    AdScreen screen;
    Calls onCreate;
    Calls firstFrame;   // start steps and the first frame step
    Calls secondFrame;  // the service reports initialised from this frame on

    friend void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }
};

class ScreenRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(ScreenRow, CreationStartAndFrameStepsMakeTheirCallsOnce) {
    const RowCase& c = GetParam();
    AdWorld env;
    env.addScene<FixtureScreen>("Screen", 0, std::string(kScreenObject), c.screen);
    env.world.loadSceneNow("Screen");
    EXPECT_EQ(env.callsSince(0), c.onCreate);
    std::size_t mark = env.mark();
    env.frames(1);
    EXPECT_EQ(env.callsSince(mark), c.firstFrame);
    EXPECT_EQ(env.simulated().listenerCount(ads::VideoOutcome::Completed), 1U);
    EXPECT_EQ(env.simulated().listenerCount(ads::VideoOutcome::Skipped), 1U);
    mark = env.mark();
    env.frames(1);
    EXPECT_EQ(env.callsSince(mark), c.secondFrame);
    mark = env.mark();
    // Brings the run to 7 frames, or 0.7 s, still short of the 2.3 s after which the results
    // screen shows its next banner.
    env.frames(5);
    EXPECT_TRUE(env.callsSince(mark).empty());
}

// The main menu shows its banner at start and again once the service is initialised, level
// selection already at creation. Mission and results hide the default banner instead and show none
// within these frames.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenRow,
    ::testing::Values(RowCase{"MainMenu",
                              AdScreen::MainMenu,
                              {},
                              joined({{kDefaultBanner, "initialise", "initialise"}, kPreload}),
                              {kDefaultBanner}},
                      RowCase{"LevelSelection",
                              AdScreen::LevelSelection,
                              {kDefaultBanner},
                              joined({{"initialise"}, kPreload}),
                              {kDefaultBanner}},
                      RowCase{"Mission",
                              AdScreen::Mission,
                              {},
                              joined({{"hide banner default", "initialise", "initialise"}, kPreload}),
                              {}},
                      RowCase{"Results",
                              AdScreen::Results,
                              {},
                              joined({{"initialise", "hide banner default", "initialise"}, kPreload}),
                              {}}),
    CaseName{});

Calls bannerCalls(const Calls& calls) {
    Calls banners;
    for (const std::string& call : calls) {
        if (call.find("banner") != std::string::npos) banners.push_back(call);
    }
    return banners;
}

// Each visit hides the banner of the network the previous screen used and shows the next one
// 2.3 s after its start.
TEST(ResultsScreenBanner, RotatesOverVisitsFromAFreshInstall) {
    AdWorld env;
    env.simulated().setInitialised(true);
    env.addScene<FixtureScreen>("Results", 0, "GameOver", AdScreen::Results);
    const std::vector<Calls> visits{
        {"hide banner default", "show banner admob top-left standard"},
        {"hide banner admob", "show banner ironsource top-left standard"},
        {"hide banner ironsource", "show banner default top-left smart"},
        {"hide banner default", "show banner admob top-left standard"},
    };
    // The stored value after each visit stands for the network that visit shows: 1 AdMob, 2
    // ironSource, 0 default. The fourth visit is back at 1.
    const std::vector<int> bannerValues{1, 2, 0, 1};
    for (std::size_t visit = 0; visit < visits.size(); ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit + 1));
        // Loading the same scene again builds a new screen, while the settings carry the rotation
        // on.
        env.world.loadSceneNow("Results");
        const std::size_t mark = env.mark();
        env.frames(23);  // start at 0.1 s; 2.3 s later is frame 24
        EXPECT_EQ(bannerCalls(env.callsSince(mark)), Calls{visits[visit][0]});
        // Already advanced at frame 23, one frame before the banner itself appears.
        EXPECT_EQ(env.read(keys::BannerValue), bannerValues[visit]);
        env.frames(1);
        EXPECT_EQ(bannerCalls(env.callsSince(mark)), visits[visit]);
    }
}

struct LeftScreenCase {
    std::string name;
    std::vector<std::string> operations;  // on the screen, before it is left
    int rewardvdo;                        // after a completed video, with "rewardvdo" 2 before it

    friend void PrintTo(const LeftScreenCase& c, std::ostream* os) { *os << c.name; }
};

class LeftScreenListener : public ::testing::TestWithParam<LeftScreenCase> {};

TEST_P(LeftScreenListener, AnswersWithTheFlagAsTheScreenLastSetIt) {
    const LeftScreenCase& c = GetParam();
    AdWorld env;
    env.addScene<FixtureScreen>("Menu", 0, std::string(kScreenObject), AdScreen::MainMenu);
    env.addEmptyScene("Elsewhere", 1);
    env.world.loadSceneNow("Menu");
    env.frames(2);
    FixtureScreen* screen = env.find<FixtureScreen>(kScreenObject);
    ASSERT_NE(screen, nullptr);
    // Order counts: each operation sets the flag, and the last one decides.
    for (const std::string& operation : c.operations) ASSERT_TRUE(screen->callOperation(operation));

    env.world.loadSceneNow("Elsewhere");
    env.frames(1);
    // With the screen gone, a change to the outcome can come only from the listener it left
    // behind.
    ASSERT_EQ(env.find<FixtureScreen>(kScreenObject), nullptr);
    // A 2 differs from the 1 a listener writes for a completed video, so "unchanged" is visible.
    // It is written after the screen has gone because a live screen with a pending request would
    // consume it.
    env.write(keys::rewardvdo, 2);
    env.simulated().completeRewarded();
    env.frames(1);
    EXPECT_EQ(env.read(keys::rewardvdo), c.rewardvdo);
}

INSTANTIATE_TEST_SUITE_P(Flags, LeftScreenListener,
                         ::testing::Values(LeftScreenCase{"PaidRequestLastWritesOne", {"Unpaid", "Request"}, 1},
                                           LeftScreenCase{
                                               "UnpaidVideoLastLeavesTheOutcomeUnchanged", {"Request", "Unpaid"}, 2},
                                           LeftScreenCase{"NeverSetLeavesTheOutcomeUnchanged", {}, 2}),
                         CaseName{});

// The fixture screen pays 100 coins for its request key "FreeCashMainMenu".
class Handshake : public ::testing::Test {
protected:
    Handshake() {
        env.simulated().setInitialised(true);
        env.addScene<FixtureScreen>("Menu", 0, std::string(kScreenObject), AdScreen::MainMenu);
        env.addEmptyScene("Elsewhere", 1);
        enter();
    }
    // GoogleTest's fatal assertions need a function returning void, so the check sits here and not
    // in the constructor. Each load builds a new screen, so the pointer is looked up again every
    // time.
    void enter() {
        env.world.loadSceneNow("Menu");
        env.frames(2);
        screen = env.find<FixtureScreen>(kScreenObject);
        ASSERT_NE(screen, nullptr);
    }
    void request() { ASSERT_TRUE(screen->callOperation("Request")); }
    int coins() { return env.read(keys::TotalEarning); }
    int pending() { return env.read(keys::FreeCashMainMenu); }

    AdWorld env;
    // Points into the loaded scene: after leaving "Menu" it must not be used until enter() has run
    // again.
    FixtureScreen* screen = nullptr;
};

TEST_F(Handshake, RequestWithoutAVideoStillRecordsTheRequest) {
    const std::size_t mark = env.mark();
    request();
    EXPECT_TRUE(screen->rewardFlag());
    EXPECT_EQ(pending(), 1);
    // rfind with position 0 matches at the start alone, so this rejects calls that begin with
    // "show".
    for (const std::string& call : env.callsSince(mark)) EXPECT_NE(call.rfind("show", 0), 0U) << call;
    env.frames(3);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(pending(), 1);
}

TEST_F(Handshake, CompletedVideoPaysOnceAtTheNextFrame) {
    env.simulated().setReady(ads::AdKind::Rewarded, ads::Network::Default, true);
    const std::size_t mark = env.mark();
    request();
    EXPECT_EQ(env.callsSince(mark), Calls{"show rewarded default"});
    env.simulated().completeRewarded();
    // One frame does both steps: the listener writes 1, then the screen's check pays and sets both
    // keys back to 0.
    env.frames(1);
    EXPECT_EQ(coins(), FixtureScreen::kPayout);
    EXPECT_EQ(pending(), 0);
    EXPECT_EQ(env.read(keys::rewardvdo), 0);
    env.frames(3);
    EXPECT_EQ(coins(), FixtureScreen::kPayout);
}

TEST_F(Handshake, AOneAlreadyWaitingPaysTheNextCheckBeforeTheVideoEnds) {
    env.write(keys::rewardvdo, 1);
    env.frames(1);
    EXPECT_EQ(env.read(keys::rewardvdo), 1) << "no request, so the check leaves it";
    // The check looks at stored values only, so a 1 from before the request counts as its outcome.
    request();
    env.frames(1);
    EXPECT_EQ(coins(), FixtureScreen::kPayout);
    EXPECT_EQ(pending(), 0);
    EXPECT_EQ(env.read(keys::rewardvdo), 0);
}

TEST_F(Handshake, ATwoIsConsumedAndTheRequestWaitsForALaterVideo) {
    env.write(keys::rewardvdo, 2);
    request();
    env.frames(1);
    EXPECT_EQ(env.read(keys::rewardvdo), 0);
    EXPECT_EQ(pending(), 1);
    EXPECT_EQ(coins(), 0);

    // The skip writes 2 again, and the check takes it while the request stays at 1 for the next
    // video.
    env.simulated().skipRewarded();
    env.frames(2);
    EXPECT_EQ(pending(), 1) << "a skip does not cancel the request";
    EXPECT_EQ(coins(), 0);

    env.simulated().completeRewarded();
    env.frames(2);
    EXPECT_EQ(pending(), 0);
    EXPECT_EQ(coins(), FixtureScreen::kPayout);
}

TEST_F(Handshake, PendingRequestIsPaidWhenItsScreenIsEnteredAgain) {
    request();
    env.world.loadSceneNow("Elsewhere");
    env.frames(1);
    // The screen that made the request is not loaded, so the 1 stays in the settings until enter()
    // steps the frames in which the check runs.
    env.simulated().completeRewarded();
    env.frames(1);
    EXPECT_EQ(env.read(keys::rewardvdo), 1) << "the left screen's listener still has its flag up";
    EXPECT_EQ(coins(), 0);
    enter();
    EXPECT_EQ(coins(), FixtureScreen::kPayout);
    EXPECT_EQ(pending(), 0);
    EXPECT_EQ(env.read(keys::rewardvdo), 0);
}

// A copied object (a template's copy) gets a reward flag of its own, not the original's.
TEST(ScreenCopies, EachCopyHasItsOwnRewardFlag) {
    AdWorld env;
    FixtureScreen* original = nullptr;
    FixtureScreen* copy = nullptr;
    env.world.registerScene("Menu", 0, [&](engine::Scene& scene) {
        engine::GameObject& shown = scene.create("Original");
        original = &shown.addComponent<FixtureScreen>(AdScreen::Mission);
        original->setRewardFlag(true);
        copy = scene.instantiate(shown, {}, {}).getComponent<FixtureScreen>();
    });
    env.world.loadSceneNow("Menu");
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->rewardFlag()) << "the copy starts with the original's value";
    // If both shared one flag, lowering it here would lower the original's too.
    copy->setRewardFlag(false);
    EXPECT_TRUE(original->rewardFlag());
}

}  // namespace
}  // namespace advertising::testing
