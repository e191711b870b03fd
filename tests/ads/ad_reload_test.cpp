// ad_reload_test.cpp: a network that played a rewarded video fetches the next one by itself.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ads/simulated_ad_service.h"

namespace ads {
namespace {

SimulatedAdConfig filling(double latency) {
    SimulatedAdConfig config;
    config.loadLatencySeconds = latency;
    config.autofill = true;
    return config;
}

class AdReload : public testing::Test {
protected:
    void start(const SimulatedAdConfig& config) {
        service_.emplace(config);
        service_->setInitialised(true);
    }
    SimulatedAdService& service() { return *service_; }
    AdService& ads() { return *service_; }

    // Runs `seconds` of steps of 0.1 s.
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) service().step(0.1);
    }

private:
    std::optional<SimulatedAdService> service_;
};

// Every way a video ends leaves the network fetching the next one, on that network only and
// after the load latency; none of this is a call the game made.
TEST_F(AdReload, TheNextVideoIsReadyALatencyAfterEachVideoEnds) {
    struct Case {
        const char* name;
        Network network;
        bool completed;
    };
    const Case cases[] = {{"completed on the default network", Network::Default, true},
                          {"skipped on the default network", Network::Default, false},
                          {"completed on admob", Network::AdMob, true},
                          {"skipped on ironsource", Network::IronSource, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(filling(1.0));
        service().setReady(AdKind::Rewarded, c.network, true);
        ASSERT_TRUE(ads().showRewarded(c.network, defaultPlacement()));
        run(3.0);  // on show: nothing is fetched while the video plays
        EXPECT_FALSE(service().isLoading(AdKind::Rewarded, c.network));
        service().clearCalls();
        ASSERT_TRUE(c.completed ? service().completeRewarded() : service().skipRewarded());
        EXPECT_TRUE(service().isLoading(AdKind::Rewarded, c.network));
        run(0.9);
        EXPECT_FALSE(ads().isRewardedReady(c.network, defaultPlacement())) << "before the latency";
        run(0.1);
        EXPECT_TRUE(ads().isRewardedReady(c.network, defaultPlacement()));
        for (Network other : {Network::Default, Network::AdMob, Network::IronSource, Network::Engine}) {
            if (other == c.network) continue;
            EXPECT_FALSE(ads().isRewardedReady(other, defaultPlacement()));
        }
        EXPECT_FALSE(ads().isInterstitialReady(c.network, defaultPlacement()));
        EXPECT_TRUE(service().calls().empty()) << "the network's own fetch is not the game's call";
    }
}

TEST_F(AdReload, OneVideoAfterAnotherEveryTime) {
    start(filling(1.0));
    service().setReady(AdKind::Rewarded, Network::Default, true);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(ads().showRewarded());
        run(0.5);
        service().completeRewarded();
        run(1.0);
    }
}

// Autofill off (the runner's default) keeps a script in charge: a video set ready by hand and
// played is not followed by another. The same with the reload switched off, and a fill rate of 0
// fetches nothing.
TEST_F(AdReload, NoNextVideoWithoutAutofillWithTheReloadOffOrWithNoFill) {
    SimulatedAdConfig off = filling(1.0);
    off.autofill = false;
    SimulatedAdConfig noReload = filling(1.0);
    noReload.reloadRewardedAfterShow = false;
    SimulatedAdConfig empty = filling(1.0);
    empty.fillRate = 0.0;
    for (const SimulatedAdConfig& config : {off, noReload, empty}) {
        start(config);
        service().setReady(AdKind::Rewarded, Network::Default, true);
        ASSERT_TRUE(ads().showRewarded());
        service().completeRewarded();
        run(5.0);
        EXPECT_FALSE(ads().isRewardedReady());
    }
}

TEST_F(AdReload, AnOutcomeWithNoVideoOnShowFetchesNothingAndInterstitialsAreNotRefetched) {
    start(filling(0.5));
    service().completeRewarded();  // a script's outcome with no video playing
    EXPECT_FALSE(service().isLoading(AdKind::Rewarded, Network::Default));
    service().setReady(AdKind::Interstitial, Network::Default, true);
    ASSERT_TRUE(ads().showInterstitial());
    service().closeInterstitial();
    run(2.0);
    EXPECT_FALSE(ads().isInterstitialReady()) << "the game asks for interstitials itself";
}

TEST_F(AdReload, AVideoThatClosesByItselfIsFollowedByTheNext) {
    SimulatedAdConfig config = filling(1.0);
    config.autoCloseSeconds = 2.0;
    start(config);
    service().setReady(AdKind::Rewarded, Network::AdMob, true);
    ASSERT_TRUE(ads().showRewarded(Network::AdMob, defaultPlacement()));
    run(2.0);
    EXPECT_FALSE(service().advertOnShow().has_value());
    run(1.0);
    EXPECT_TRUE(ads().isRewardedReady(Network::AdMob, defaultPlacement()));
}

}  // namespace
}  // namespace ads
