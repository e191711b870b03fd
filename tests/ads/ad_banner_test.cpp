// ad_banner_test.cpp: the banner state kept per network, for a player to draw.
#include <gtest/gtest.h>

#include "platform/ads/simulated_ad_service.h"

namespace ads {
namespace {

// Checks the banner record the simulated service keeps for each network, through the queries a
// drawing player would use. Calls go in through the AdService interface and the result is read
// back from the concrete service, either as the recorded visibility or as isBannerVisible, which
// also needs the service to be initialised. The fixture forces initialisation, so its tests need
// no step; the last test starts uninitialised to show the two answers differ.
class AdBanner : public testing::Test {
protected:
    AdBanner() { service.setInitialised(true); }

    BannerVisibility visibility(Network network) const { return service.banner(network).visibility; }

    SimulatedAdService service;
    AdService& ads = service;
};

TEST_F(AdBanner, NeverShownReadsAsDestroyed) {
    for (const Network network :
         {Network::Default, Network::AdMob, Network::IronSource, Network::AudienceNetwork, Network::Engine}) {
        EXPECT_EQ(visibility(network), BannerVisibility::Destroyed);
        EXPECT_FALSE(service.isBannerVisible(network));
    }
}

TEST_F(AdBanner, EachNetworkKeepsItsOwnBanner) {
    ads.showBanner(BannerPosition::TopLeft, BannerSize::Smart);
    ads.showBanner(Network::AdMob, BannerPosition::TopLeft, BannerSize::Standard);
    // Hiding keeps the record, so AdMob must still report the Standard size it was shown with,
    // while the default banner stays untouched.
    ads.hideBanner(Network::AdMob, defaultPlacement());

    EXPECT_TRUE(service.isBannerVisible(Network::Default));
    EXPECT_EQ(service.banner(Network::Default).size, BannerSize::Smart);
    EXPECT_EQ(service.banner(Network::Default).position, BannerPosition::TopLeft);
    EXPECT_EQ(visibility(Network::AdMob), BannerVisibility::Hidden);
    EXPECT_EQ(service.banner(Network::AdMob).size, BannerSize::Standard);
    EXPECT_EQ(visibility(Network::IronSource), BannerVisibility::Destroyed);
}

TEST_F(AdBanner, ShowReplacesHideKeepsDestroyRemoves) {
    ads.showBanner(Network::IronSource, BannerPosition::TopLeft, BannerSize::Standard);
    ads.hideBanner(Network::IronSource, defaultPlacement());
    // Showing over a hidden banner needs no destroy first: it becomes visible again and takes the
    // new size.
    ads.showBanner(Network::IronSource, BannerPosition::TopLeft, BannerSize::Smart);
    EXPECT_TRUE(service.isBannerVisible(Network::IronSource));
    EXPECT_EQ(service.banner(Network::IronSource).size, BannerSize::Smart);

    ads.destroyBanner(Network::IronSource, defaultPlacement());
    EXPECT_EQ(visibility(Network::IronSource), BannerVisibility::Destroyed);
    ads.hideBanner(Network::IronSource, defaultPlacement());
    EXPECT_EQ(visibility(Network::IronSource), BannerVisibility::Destroyed) << "hiding creates no banner";
}

TEST_F(AdBanner, DefaultMeansTheConfiguredBannerNetwork) {
    SimulatedAdConfig config;
    // The calls below name no network, so both the show and the destroy must land on
    // AudienceNetwork's record.
    config.defaultBannerNetwork = Network::AudienceNetwork;
    SimulatedAdService aliased(config);
    aliased.setInitialised(true);
    aliased.showBanner(BannerPosition::TopLeft, BannerSize::Smart);
    EXPECT_TRUE(aliased.isBannerVisible(Network::AudienceNetwork));
    aliased.destroyBanner();
    EXPECT_EQ(aliased.banner(Network::AudienceNetwork).visibility, BannerVisibility::Destroyed);
}

TEST(AdBannerBeforeInit, AskedForEarlyItAppearsOnceInitialised) {
    SimulatedAdService service;
    service.showBanner(BannerPosition::TopLeft, BannerSize::Smart);
    // The request is recorded at once as Shown, yet nothing counts as visible until initialisation
    // has finished.
    EXPECT_EQ(service.banner(Network::Default).visibility, BannerVisibility::Shown);
    EXPECT_FALSE(service.isBannerVisible(Network::Default));
    service.initialise();
    // A step of zero seconds is enough, because initialisation completes in step() and not inside
    // initialise().
    service.step(0.0);
    EXPECT_TRUE(service.isBannerVisible(Network::Default));
}

}  // namespace
}  // namespace ads
