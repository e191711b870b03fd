// ad_show_test.cpp: showing full-screen adverts: refused, consumed, on show and closed.
#include <gtest/gtest.h>

#include "platform/ads/simulated_ad_service.h"

namespace ads {
namespace {

// Follows a full-screen advert from the request to show it until it closes. A show succeeds only
// if that kind is loaded for that network and no other advert is on show; success uses up the
// loaded advert and fills advertOnShow(), while a refusal changes neither. The advert leaves by an
// explicit call or, if configured, once step() has counted enough seconds.
class AdShow : public testing::Test {
protected:
    AdShow() { service.setInitialised(true); }

    SimulatedAdService service;
    AdService& ads = service;
};

TEST_F(AdShow, RefusedWhenNotReady) {
    service.setReady(AdKind::Rewarded, Network::AdMob, true);
    // Only AdMob is loaded, and the default network here does not stand for it.
    EXPECT_FALSE(ads.showRewarded());
    EXPECT_FALSE(ads.showInterstitial(Network::AdMob, defaultPlacement())) << "rewarded is not interstitial";
    EXPECT_FALSE(service.advertOnShow().has_value());
    EXPECT_TRUE(ads.isRewardedReady(Network::AdMob, defaultPlacement())) << "refusals consume nothing";
}

TEST_F(AdShow, ConsumesTheLoadedAdvertAndPutsItOnShow) {
    service.setReady(AdKind::Rewarded, Network::IronSource, true);
    ASSERT_TRUE(ads.showRewarded(Network::IronSource, Placement{"Revive"}));
    // The advert is used up when it is shown, not when it closes.
    EXPECT_FALSE(ads.isRewardedReady(Network::IronSource, defaultPlacement()));

    ASSERT_TRUE(service.advertOnShow().has_value());
    const AdvertOnShow& shown = *service.advertOnShow();
    EXPECT_EQ(shown.kind, AdKind::Rewarded);
    EXPECT_EQ(shown.network, Network::IronSource);
    EXPECT_EQ(shown.placement, Placement{"Revive"});
    service.step(0.25);
    service.step(0.25);
    // step() adds up the time on show; quarters are exact in binary, so the sum is exactly 0.5.
    EXPECT_DOUBLE_EQ(service.advertOnShow()->secondsOnShow, 0.5);
    EXPECT_FALSE(ads.showRewarded(Network::IronSource, defaultPlacement())) << "once shown, it is gone";
}

TEST_F(AdShow, OneFullScreenAdvertAtATime) {
    service.setReady(AdKind::Interstitial, Network::Default, true);
    service.setReady(AdKind::Rewarded, Network::Default, true);
    ASSERT_TRUE(ads.showInterstitial());
    // The video is loaded, so the interstitial on show is the sole reason for this refusal.
    EXPECT_FALSE(ads.showRewarded());
    EXPECT_TRUE(ads.isRewardedReady()) << "the refused video stays loaded";

    EXPECT_FALSE(service.completeRewarded()) << "an interstitial is not a video that can complete";
    EXPECT_EQ(service.advertOnShow()->kind, AdKind::Interstitial);
    EXPECT_TRUE(service.closeInterstitial());
    EXPECT_FALSE(service.closeInterstitial());
    // Closing the interstitial frees the screen, and the video refused earlier can now be shown
    // without another load.
    EXPECT_TRUE(ads.showRewarded());
}

TEST_F(AdShow, ClosesByItselfWhenConfigured) {
    SimulatedAdConfig config;
    config.autoCloseSeconds = 1.0;
    SimulatedAdService timed(config);
    timed.setInitialised(true);
    timed.setReady(AdKind::Interstitial, Network::Engine, true);
    ASSERT_TRUE(timed.showInterstitial(Network::Engine, defaultPlacement()));
    // Nine steps reach about 0.9 s of the 1.0 s limit, and the tenth closes it despite the
    // rounding in the sum of tenths.
    for (int i = 0; i < 9; ++i) timed.step(0.1);
    EXPECT_TRUE(timed.advertOnShow().has_value());
    timed.step(0.1);
    EXPECT_FALSE(timed.advertOnShow().has_value());
}

}  // namespace
}  // namespace ads
