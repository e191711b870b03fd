// The ad commands against an advertising screen: readiness, initialisation, fills, video
// outcomes in the frame they are delivered, and the record of calls.
#include "tests/runner/scenario_support.h"

namespace {

using runner_test::expectFail;
using runner_test::expectPass;
using runner_test::runScript;

// Runs short command scripts against a game scene and checks which advertising calls its screen
// makes and how video outcomes are paid. A script marks networks as ready or fills them, advances
// frames, triggers an operation, and then reads the call record, saved integers or log. The number
// given to expectPass is the count of expect commands in the script. Frame numbers matter
// throughout, because initialisation and outcomes take effect in the frame after they are
// requested.
const std::vector<std::string> kShop{"--scene", "Shop"};

// Frame 1 asks to initialise, frame 2 begins initialised, frame 3 asks for the video.
const std::string kAskInFrame3 = "frames 2\ncall AskVideo\nframes 1\n";

TEST(ScenarioAds, ACompletedVideoIsPaidByTheFrameCheckOfTheFrameItIsDeliveredIn) {
    // The first rewardvdo check shows that the outcome has not arrived before a frame runs. The
    // second reads 0 again because frame 4 has both received and used it up; the log line and the
    // earnings prove that it was paid in between.
    expectPass("ad ready rewarded default yes\n" + kAskInFrame3 +
                   "expect-ad \"show rewarded default\"\n"
                   "expect-int UnlockLevelAds 1\n"
                   "ad complete\n"
                   "expect-int rewardvdo 0\n"
                   "frames 1\n"
                   "expect-log \"paid frame=4\"\n"
                   "expect-int rewardvdo 0\n"
                   "expect-int UnlockLevelAds 0\n"
                   "expect-int TotalEarning 500\n",
               7, kShop);
}

TEST(ScenarioAds, ASkippedVideoIsConsumedAndTheRequestWaits) {
    // UnlockLevelAds staying at 1 is the waiting request. It is cleared only by payment, so a skip
    // must leave it and the earnings alone.
    expectPass("ad ready rewarded default yes\n" + kAskInFrame3 +
                   "ad skip\nframes 1\nexpect-log \"skipped frame=4\"\nexpect-no-log \"paid frame=4\"\n"
                   "expect-int rewardvdo 0\nexpect-int UnlockLevelAds 1\nexpect-int TotalEarning 0\n",
               5, kShop);
}

TEST(ScenarioAds, WithNoVideoOnShowTheOutcomeIsReportedForTheDefaultNetwork) {
    // Nothing was ready, so nothing was shown; the request stands and the outcome still pays it.
    expectPass(
        kAskInFrame3 + "expect-no-ad \"show rewarded default\"\nad complete\nframes 1\nexpect-log \"paid frame=4\"\n",
        2, kShop);
}

TEST(ScenarioAds, ReadinessPicksTheNetworkTheScreenShowsFrom) {
    struct Case {
        const char* ready;
        const char* operation;
        const char* shown;
    };
    // The third case makes two networks ready at once and expects the default one, which fixes the
    // order of preference between them.
    const Case cases[] = {
        {"ad ready rewarded admob yes\n", "AskVideo", "show rewarded admob"},
        {"ad ready rewarded ironsource yes\n", "AskVideo", "show rewarded ironsource"},
        {"ad ready rewarded default yes\nad ready rewarded admob yes\n", "AskVideo", "show rewarded default"},
        {"ad ready interstitial engine yes\n", "ShowInterstitial", "show interstitial engine"},
        {"ad ready interstitial default yes\n", "ShowInterstitial", "show interstitial default"},
    };
    for (const auto& c : cases) {
        expectPass(
            std::string(c.ready) + "frames 2\ncall " + c.operation + "\nframes 1\nexpect-ad \"" + c.shown + "\"\n", 1,
            kShop);
    }
    // Taken back before the screen asks: nothing is shown, and a rewarded video on a named
    // network never makes the default one ready.
    expectPass("ad ready rewarded default yes\nad ready rewarded default no\n" + kAskInFrame3 +
                   "expect-no-ad \"show rewarded default\"\n",
               1, kShop);
    // Readiness of this network leads to no rewarded video at all, neither from it nor from the
    // default one.
    expectPass("ad ready rewarded audience yes\n" + kAskInFrame3 +
                   "expect-no-ad \"show rewarded default\"\n"
                   "expect-no-ad \"show rewarded audience\"\n",
               2, kShop);
}

TEST(ScenarioAds, TheServiceReportsInitialisedFromTheFrameAfterTheFirstRequestUnlessTold) {
    // Frame 1 asks; frame 2 starts initialised, so nobody asks again.
    expectPass("frames 3\nexpect-ad initialise\nexpect-no-ad initialise\n", 2, kShop);
    expectPass("ad init yes\nframes 3\nexpect-no-ad initialise\n", 1, kShop);
    // Never initialised: the screen keeps asking, and no advert can be shown.
    expectPass("ad init no\nad ready rewarded default yes\n" + kAskInFrame3 +
                   "expect-ad initialise\nexpect-ad initialise\nexpect-ad initialise\n"
                   "expect-no-ad \"show rewarded default\"\n",
               4, kShop);
}

TEST(ScenarioAds, AutofillDecidesWhetherTheScreensLoadsFill) {
    // The wait gives the loads the screen made in frame 1 time to fill before the video is asked
    // for.
    const std::string script = "wait 1.5\ncall AskVideo\nframes 1\n";
    expectPass(script + "expect-no-ad \"show rewarded default\"\n", 1, kShop);
    expectPass(
        "ad autofill on\n" + script + "expect-ad \"load rewarded default\"\nexpect-ad \"show rewarded default\"\n", 2,
        kShop);
    // Switched off again before the latency is over: the loads in flight are dropped.
    expectPass("ad autofill on\nframes 3\nad autofill off\n" + script + "expect-no-ad \"show rewarded default\"\n", 1,
               kShop);
}

TEST(ScenarioAds, ExpectAdMatchesInOrderAndSaysWhatWasCalledInstead) {
    // The screen shows its banner when created, then in frame 1 initialises and preloads.
    const std::string start = "frames 1\n";
    // The admob load was made, as call 4, but the engine load matched just before is call 5. The
    // expect-no-ad command looks only beyond that match, so it passes.
    expectPass(start +
                   "expect-ad \"show banner default top-left smart\"\nexpect-ad initialise\n"
                   "expect-ad \"load rewarded engine\"\nexpect-no-ad \"load rewarded admob\"\n",
               4, kShop);
    // The calls are numbered banner 1, initialise 2, then default, admob and engine loads 3 to 5.
    // After matching initialise, the banner lies behind the match and three calls remain to be
    // listed. After matching call 5 none remain, which has its own wording. A forbidden call is
    // reported by its number in the whole record, 4, not by its distance from the match. With no
    // earlier match, all five calls are listed.
    const runner_test::FailCase cases[] = {
        {"frames 1\nexpect-ad initialise\nexpect-ad \"show banner default top-left smart\"\n",
         "FAIL line 3: expect-ad \"show banner default top-left smart\": not made after the previous match (3 calls "
         "since: \"load rewarded default\", \"load rewarded admob\", \"load rewarded engine\")"},
        {"frames 1\nexpect-ad \"load rewarded engine\"\nexpect-ad \"load rewarded engine\"\n",
         "FAIL line 3: expect-ad \"load rewarded engine\": not made after the previous match (no call was made "
         "since)"},
        {"frames 1\nexpect-ad initialise\nexpect-no-ad \"load rewarded admob\"\n",
         "FAIL line 3: expect-no-ad \"load rewarded admob\": made as ad call 4"},
        {"frames 1\nexpect-ad \"show rewarded default\"\n",
         "FAIL line 2: expect-ad \"show rewarded default\": not made after the previous match (5 calls since: \"show "
         "banner default top-left smart\", \"initialise\", \"load rewarded default\", \"load rewarded admob\", "
         "\"load rewarded engine\")"},
    };
    // The whole failure line is given, so a change of wording in the runner has to be repeated in
    // the table.
    for (const auto& c : cases) expectFail(c.script, c.failLine, kShop);
}

TEST(ScenarioAds, PrintAdsListsEveryCallNumbered) {
    // The first print runs before a frame and finds no calls, so even the banner shown on creation
    // belongs to the work of the first frame.
    runner_test::RunResult r = runScript("print ads\nframes 1\nprint ads\n", kShop);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("ads: 0 calls\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("ads: 5 calls\n  1: show banner default top-left smart\n  2: initialise\n"
                         "  3: load rewarded default\n  4: load rewarded admob\n  5: load rewarded engine\n"),
              std::string::npos)
        << r.out;
}

TEST(ScenarioAds, AGameWithAnotherKindOfServiceFailsTheAdCommandsClearly) {
    // Shared by a command that reads the record and one that drives the service, since both need
    // the simulated one.
    const std::string why =
        ": the game's ad service is not the simulated one, so the runner can neither drive nor "
        "read it";
    expectFail("frames 1\nexpect-ad initialise\n", "FAIL line 2: expect-ad initialise" + why, {"--scene", "Elsewhere"});
    expectFail("frames 1\nad complete\nframes 1\n", "FAIL line 2: ad complete" + why, {"--scene", "Elsewhere"});
}

}  // namespace
