// ad_init_test.cpp: when the simulated service reports itself initialised, and what it does before.
#include <gtest/gtest.h>

#include "platform/ads/simulated_ad_service.h"

namespace ads {
namespace {

// Covers the wait between asking the service to initialise and its reporting that it is ready, and
// how shows and loads behave meanwhile. initialise() only starts a clock, and step() moves it on
// until the delay is reached. setInitialised() bypasses the clock and settles the answer for good.
// Loads asked for early are held and start their own latency once initialisation is done.
SimulatedAdConfig withInitDelay(double seconds) {
    SimulatedAdConfig config;
    config.initDelaySeconds = seconds;
    return config;
}

// Steps until initialised; 0 when it never happened within the limit.
int stepsUntilInitialised(SimulatedAdService& service, double dt, int limit = 1000) {
    // Counting from 1 makes the result the number of steps taken and leaves 0 free to mean never.
    for (int i = 1; i <= limit; ++i) {
        service.step(dt);
        if (service.isInitialised()) return i;
    }
    return 0;
}

TEST(AdInit, NeverInitialisesWithoutBeingAsked) {
    SimulatedAdService service(withInitDelay(0.0));
    EXPECT_FALSE(service.isInitialised());
    EXPECT_EQ(stepsUntilInitialised(service, 0.5, 20), 0);
}

TEST(AdInit, InitialisesOnTheStepThatReachesTheDelay) {
    // With delay 0.5 and steps of 0.2 the clock reads 0.2, 0.4, 0.6, so the third step is the one
    // that reaches it. Ten additions of 0.1 give slightly less than 1.0 in doubles, so the
    // comparison has to allow for rounding.
    const struct {
        double delay;
        double dt;
        int steps;
    } cases[] = {
        {0.0, 0.016, 1},                                  // "from the next step"
        {0.0, 0.0, 1},                                    // even a step that takes no time
        {0.5, 0.2, 3},   {1.0, 0.25, 4}, {1.0, 0.1, 10},  // ten frame times that sum to just under 1 s
        {-3.0, 0.1, 1},                                   // a negative delay counts as none
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay << " dt " << c.dt);
        SimulatedAdService service(withInitDelay(c.delay));
        service.initialise();
        EXPECT_FALSE(service.isInitialised()) << "not inside the call itself";
        EXPECT_EQ(stepsUntilInitialised(service, c.dt), c.steps);
    }
}

TEST(AdInit, OnlyTheFirstInitialiseStartsTheClock) {
    SimulatedAdService service(withInitDelay(1.0));
    service.initialise();
    service.step(0.6);
    service.initialise();  // the game asks again every frame
    // The clock stands at about 0.9 here, so the last 0.1 completes the delay. Had the second
    // initialise() restarted it, only 0.4 would have passed by then.
    service.step(0.3);
    service.initialise();
    EXPECT_FALSE(service.isInitialised());
    service.step(0.1);
    EXPECT_TRUE(service.isInitialised());
}

TEST(AdInit, ForcedStateIsFinal) {
    SimulatedAdService service(withInitDelay(0.0));
    service.setInitialised(true);
    EXPECT_TRUE(service.isInitialised()) << "at once, without a step";

    service.setInitialised(false);
    service.initialise();
    EXPECT_EQ(stepsUntilInitialised(service, 0.5, 20), 0) << "initialise() does not undo a forced no";

    // This service has its clock running when the no arrives; twenty steps of 0.5 are ten times
    // the delay, so a surviving clock would show.
    SimulatedAdService pending(withInitDelay(1.0));
    pending.initialise();
    pending.setInitialised(false);
    EXPECT_EQ(stepsUntilInitialised(pending, 0.5, 20), 0) << "a forced no cancels the running clock";
}

TEST(AdInit, BeforeInitialisedNothingShowsButLoadsWaitForIt) {
    SimulatedAdConfig config = withInitDelay(1.0);
    config.loadLatencySeconds = 0.5;
    SimulatedAdService service(config);
    AdService& ads = service;
    // Readiness can be set before initialisation, but queries and shows answer false until the
    // service is initialised.
    service.setReady(AdKind::Interstitial, Network::AdMob, true);
    ads.loadRewarded();

    EXPECT_FALSE(ads.isInterstitialReady(Network::AdMob, defaultPlacement()));
    EXPECT_FALSE(ads.showInterstitial(Network::AdMob, defaultPlacement()));
    EXPECT_FALSE(service.advertOnShow().has_value());

    ads.initialise();
    // This step spends its whole second on initialisation, so none of it counts towards the 0.5 s
    // load latency.
    service.step(1.0);
    ASSERT_TRUE(service.isInitialised());
    EXPECT_TRUE(ads.isInterstitialReady(Network::AdMob, defaultPlacement())) << "the refused show consumed nothing";
    EXPECT_FALSE(ads.isRewardedReady()) << "the latency counts from initialisation";
    service.step(0.4);
    EXPECT_FALSE(ads.isRewardedReady());
    // 0.4 and 0.1 make up the 0.5 s counted from initialisation.
    service.step(0.1);
    EXPECT_TRUE(ads.isRewardedReady());
}

}  // namespace
}  // namespace ads
