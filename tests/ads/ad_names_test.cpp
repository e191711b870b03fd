// ad_names_test.cpp: the text forms the call log and the scenario scripts use.
#include <gtest/gtest.h>

#include "platform/ads/ad_names.h"

namespace ads {
namespace {

// Checks the fixed lower-case names for networks and advert kinds in both directions, from value
// to text and back. Parsing returns an optional that is empty for text that does not match
// exactly, so a misspelt name is refused and not taken for a default.
TEST(AdNames, EveryNetworkHasOneNameThatParsesBack) {
    const struct {
        Network network;
        const char* name;
    } cases[] = {
        {Network::Default, "default"},          {Network::AdMob, "admob"},   {Network::IronSource, "ironsource"},
        {Network::AudienceNetwork, "audience"}, {Network::Engine, "engine"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toString(c.network), c.name);
        EXPECT_EQ(parseNetwork(c.name), c.network);
    }
}

TEST(AdNames, KindsParseBack) {
    EXPECT_EQ(toString(AdKind::Interstitial), "interstitial");
    EXPECT_EQ(toString(AdKind::Rewarded), "rewarded");
    EXPECT_EQ(parseAdKind("interstitial"), AdKind::Interstitial);
    EXPECT_EQ(parseAdKind("rewarded"), AdKind::Rewarded);
}

TEST(AdNames, NamesThatAreNotExactAreRefused) {
    // Near misses: wrong case, a trailing space, and the enumerator's own spelling where the text
    // form is the shorter "audience".
    for (const char* text : {"", "AdMob", "admob ", "audiencenetwork", "unity", "Default"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parseNetwork(text).has_value());
    }
    // "banner" appears in the call log but is not a kind that can be loaded, so it must not parse.
    for (const char* text : {"", "Rewarded", "banner", "video"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parseAdKind(text).has_value());
    }
}

}  // namespace
}  // namespace ads
