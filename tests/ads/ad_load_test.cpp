// ad_load_test.cpp: which adverts are ready, and how loads fill them.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/simulated_ad_service.h"

namespace ads {
namespace {

// Checks how adverts become ready, by a load that fills after its latency or by setReady().
// Readiness is kept for each pair of kind and network, and the default counts as a pair of its own
// unless the configuration maps it to a named network. A load is started through the interface,
// waits while step() passes the time, and then fills or fails by a seeded random draw. setReady()
// and switching autofill off both cancel a load that is still waiting.
SimulatedAdConfig loads(double latency, double fillRate, std::uint32_t seed = 1) {
    SimulatedAdConfig config;
    config.loadLatencySeconds = latency;
    config.fillRate = fillRate;
    config.seed = seed;
    return config;
}

class AdLoad : public testing::Test {
protected:
    void start(const SimulatedAdConfig& config) {
        // emplace() destroys the previous service, so a second start() begins with nothing loaded
        // and the random sequence back at its seed. References taken from service() or ads()
        // before it must not be used afterwards.
        service_.emplace(config);
        service_->setInitialised(true);
    }
    // Dereferences the optional, so start() has to run first in each test.
    SimulatedAdService& service() { return *service_; }
    AdService& ads() { return *service_; }

    // One load after another on the default rewarded network; true for each that filled.
    std::vector<bool> fills(int count) {
        std::vector<bool> filled;
        for (int i = 0; i < count; ++i) {
            // Clears the advert left by the last round; otherwise one success would make the
            // following rounds read as filled.
            service().setReady(AdKind::Rewarded, Network::Default, false);
            ads().loadRewarded();
            // One second is well past the zero latency that the callers configure, so the draw is
            // settled before readiness is read.
            service().step(1.0);
            filled.push_back(ads().isRewardedReady());
        }
        return filled;
    }

private:
    std::optional<SimulatedAdService> service_;
};

TEST_F(AdLoad, DefaultNetworkIsANetworkOfItsOwn) {
    start({});
    service().setReady(AdKind::Rewarded, Network::AdMob, true);
    service().setReady(AdKind::Interstitial, Network::Default, true);

    EXPECT_TRUE(ads().isRewardedReady(Network::AdMob, defaultPlacement()));
    EXPECT_FALSE(ads().isRewardedReady()) << "admob being ready is not the default being ready";
    EXPECT_TRUE(ads().isInterstitialReady());
    EXPECT_FALSE(ads().isInterstitialReady(Network::AdMob, defaultPlacement())) << "kinds are kept apart";
    EXPECT_TRUE(ads().isInterstitialReady(Network::Default, defaultPlacement()));
}

TEST_F(AdLoad, DefaultCanStandForANamedNetworkPerKind) {
    SimulatedAdConfig config;
    config.defaultRewardedNetwork = Network::IronSource;
    start(config);
    service().setReady(AdKind::Rewarded, Network::IronSource, true);
    service().setReady(AdKind::Interstitial, Network::IronSource, true);

    EXPECT_TRUE(ads().isRewardedReady());
    EXPECT_FALSE(ads().isInterstitialReady()) << "the interstitial default is still its own network";
    // resolve() exposes the mapping itself: only the rewarded default was configured, so the
    // interstitial default resolves to itself.
    EXPECT_EQ(service().resolve(AdKind::Rewarded, Network::Default), Network::IronSource);
    EXPECT_EQ(service().resolve(AdKind::Interstitial, Network::Default), Network::Default);
}

TEST_F(AdLoad, ReadyAfterTheLatencyAndNotBefore) {
    start(loads(0.5, 1.0));
    ads().loadInterstitial(Network::Engine, defaultPlacement());
    EXPECT_TRUE(service().isLoading(AdKind::Interstitial, Network::Engine));
    // Four steps reach 0.4 s, short of the 0.5 s latency; the fifth, below, completes it.
    for (int i = 0; i < 4; ++i) service().step(0.1);
    EXPECT_FALSE(ads().isInterstitialReady(Network::Engine, defaultPlacement()));
    service().step(0.1);
    EXPECT_TRUE(ads().isInterstitialReady(Network::Engine, defaultPlacement()));
    EXPECT_FALSE(service().isLoading(AdKind::Interstitial, Network::Engine));
    EXPECT_FALSE(ads().isInterstitialReady()) << "only the network asked for fills";
}

TEST_F(AdLoad, ASecondLoadInFlightDoesNotRestartTheLatency) {
    start(loads(0.5, 1.0));
    ads().loadRewarded();
    service().step(0.3);
    ads().loadRewarded();
    // 0.3 and 0.2 add up to the latency counted from the first load. A restart would leave only
    // 0.2 s on the clock.
    service().step(0.2);
    EXPECT_TRUE(ads().isRewardedReady());
}

TEST_F(AdLoad, FillRateFollowsTheSeedSoRunsRepeat) {
    start(loads(0.0, 0.5, 42));
    const std::vector<bool> first = fills(64);
    // The same seed on a new service must give the same 64 results, one by one and not just in
    // total.
    start(loads(0.0, 0.5, 42));
    EXPECT_EQ(fills(64), first);

    const auto filled = std::count(first.begin(), first.end(), true);
    // At a rate of one half about 32 of 64 should fill. The limits are wide, so they catch a rate
    // that is ignored without depending on the exact sequence.
    EXPECT_GT(filled, 16);
    EXPECT_LT(filled, 48);

    start(loads(0.0, 0.5, 43));
    // Guards against a seed that is never used, which would pass the repeat check above.
    EXPECT_NE(fills(64), first);
}

TEST_F(AdLoad, FillRateAtItsEnds) {
    const struct {
        double rate;
        // Rates outside 0 to 1 act as the nearer end: -0.5 never fills and 7.0 always does.
        bool fills;
    } cases[] = {{0.0, false}, {1.0, true}, {-0.5, false}, {7.0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "fill rate " << c.rate);
        start(loads(0.0, c.rate));
        EXPECT_EQ(fills(50), std::vector<bool>(50, c.fills));
    }
}

TEST_F(AdLoad, AutofillOffNeverFills) {
    SimulatedAdConfig config = loads(0.1, 1.0);
    config.autofill = false;
    start(config);
    ads().loadRewarded();
    ads().loadInterstitial(Network::AdMob, defaultPlacement());
    // Ten seconds pass against a latency of 0.1 s, so a load still waiting would have filled long
    // before.
    for (int i = 0; i < 100; ++i) service().step(0.1);
    EXPECT_FALSE(ads().isRewardedReady());
    EXPECT_FALSE(ads().isInterstitialReady(Network::AdMob, defaultPlacement()));
    // The loads are logged as usual even though they never fill, so a script can see them and
    // answer with setReady().
    EXPECT_EQ(service().calls(), (std::vector<std::string>{"load rewarded default", "load interstitial admob"}));

    service().setReady(AdKind::Rewarded, Network::Default, true);
    EXPECT_TRUE(ads().isRewardedReady()) << "the script decides";
}

TEST_F(AdLoad, SwitchingAutofillOffDropsLoadsInFlight) {
    start(loads(0.5, 1.0));
    ads().loadRewarded();
    service().step(0.3);
    service().setAutofill(false);
    // Switching it back on tells a dropped load from a paused one: a paused load would fill during
    // the second of steps below.
    service().setAutofill(true);
    for (int i = 0; i < 10; ++i) service().step(0.1);
    EXPECT_FALSE(ads().isRewardedReady());
}

TEST_F(AdLoad, SetReadyOverridesALoadInFlight) {
    start(loads(0.5, 1.0));
    ads().loadRewarded(Network::AdMob, defaultPlacement());
    // Setting not ready is more than a no-op on an empty slot: it cancels the waiting load, which
    // would otherwise fill after 0.5 s.
    service().setReady(AdKind::Rewarded, Network::AdMob, false);
    for (int i = 0; i < 10; ++i) service().step(0.1);
    EXPECT_FALSE(ads().isRewardedReady(Network::AdMob, defaultPlacement()));
}

}  // namespace
}  // namespace ads
