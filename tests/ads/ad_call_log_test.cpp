// ad_call_log_test.cpp: the canonical text of every call the simulated service receives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ads/simulated_ad_service.h"

namespace ads {
namespace {

// Pins down the text line the simulated service records for each call, which has to match exactly.
// A call through the interface has its network resolved first, is appended to calls(), and is then
// passed to the observer if one is set. Placements leave no trace in the text, which is why rows
// using this one read the same as rows using the default placement. Calls are recorded whether or
// not they succeed.
const Placement kShop{"Shop"};

TEST(AdCallLog, EachCallHasItsCanonicalText) {
    // Each row pairs the expected line with one call. Overloads that take no network must log
    // "default", just as passing Network::Default does.
    const struct {
        const char* expected;
        std::function<void(AdService&)> call;
    } cases[] = {
        {"initialise", [](AdService& a) { a.initialise(); }},
        {"show banner default top-left smart",
         [](AdService& a) { a.showBanner(BannerPosition::TopLeft, BannerSize::Smart); }},
        {"show banner admob top-left standard",
         [](AdService& a) { a.showBanner(Network::AdMob, BannerPosition::TopLeft, BannerSize::Standard); }},
        {"show banner default top-left standard",
         [](AdService& a) { a.showBanner(Network::Default, BannerPosition::TopLeft, BannerSize::Standard); }},
        {"hide banner default", [](AdService& a) { a.hideBanner(); }},
        {"hide banner ironsource", [](AdService& a) { a.hideBanner(Network::IronSource, defaultPlacement()); }},
        {"destroy banner default", [](AdService& a) { a.destroyBanner(); }},
        {"destroy banner admob", [](AdService& a) { a.destroyBanner(Network::AdMob, kShop); }},
        {"load interstitial default", [](AdService& a) { a.loadInterstitial(); }},
        {"load interstitial audience", [](AdService& a) { a.loadInterstitial(Network::AudienceNetwork, kShop); }},
        {"show interstitial default", [](AdService& a) { a.showInterstitial(); }},
        {"show interstitial engine", [](AdService& a) { a.showInterstitial(Network::Engine, defaultPlacement()); }},
        {"load rewarded default", [](AdService& a) { a.loadRewarded(); }},
        {"load rewarded engine", [](AdService& a) { a.loadRewarded(Network::Engine, defaultPlacement()); }},
        {"show rewarded default", [](AdService& a) { a.showRewarded(); }},
        {"show rewarded ironsource", [](AdService& a) { a.showRewarded(Network::IronSource, kShop); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // A new service for each row keeps earlier calls out of the log. It is never initialised,
        // so the show rows also prove that logging does not depend on the advert appearing.
        SimulatedAdService service;
        c.call(service);
        // Comparing the whole vector also catches a call that logs twice, as an overload
        // forwarding to another logged overload would.
        EXPECT_EQ(service.calls(), std::vector<std::string>{c.expected});
    }
}

TEST(AdCallLog, DefaultIsLoggedAsTheNetworkItStandsFor) {
    SimulatedAdConfig config;
    config.defaultBannerNetwork = Network::AdMob;
    config.defaultInterstitialNetwork = Network::Engine;
    config.defaultRewardedNetwork = Network::IronSource;
    SimulatedAdService service(config);
    AdService& ads = service;
    ads.showBanner(BannerPosition::TopLeft, BannerSize::Smart);
    ads.hideBanner();
    ads.loadInterstitial();
    // Naming Default outright goes through the same mapping as leaving the network out, so this
    // logs ironsource.
    ads.showRewarded(Network::Default, defaultPlacement());
    EXPECT_EQ(service.calls(), (std::vector<std::string>{"show banner admob top-left smart", "hide banner admob",
                                                         "load interstitial engine", "show rewarded ironsource"}));
}

TEST(AdCallLog, RecordsRefusedShowsButNotReadyQueriesOrListeners) {
    SimulatedAdService service;
    AdService& ads = service;
    ads.initialise();
    // The repeat has no effect on initialisation but is still a call received, so it gets its own
    // line.
    ads.initialise();
    (void)ads.isRewardedReady();
    (void)ads.isInterstitialReady(Network::AdMob, defaultPlacement());
    (void)service.isInitialised();
    ads.addCompletedListener([](Network, const Placement&) {});
    // Refused because no step has finished initialisation and no video is loaded; the line is
    // logged all the same.
    EXPECT_FALSE(ads.showRewarded());
    EXPECT_EQ(service.calls(), (std::vector<std::string>{"initialise", "initialise", "show rewarded default"}));
}

TEST(AdCallLog, ObserverIsToldEachCallAsItIsRecorded) {
    SimulatedAdService service;
    std::vector<std::string> told;
    service.setCallObserver([&](const std::string& call) {
        told.push_back(call);
        // An observer may therefore read calls() and find the current call as its last entry.
        EXPECT_EQ(service.calls().back(), call) << "recorded before the observer hears of it";
    });
    service.loadRewarded(Network::AdMob, defaultPlacement());
    service.hideBanner();
    // Same lines in the same order; the size check below rules out two empty lists passing as
    // equal.
    EXPECT_EQ(told, service.calls());
    ASSERT_EQ(told.size(), 2U);

    service.clearCalls();
    EXPECT_TRUE(service.calls().empty());
}

}  // namespace
}  // namespace ads
