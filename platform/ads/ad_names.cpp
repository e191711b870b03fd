// ad_names.cpp: the text forms of networks, advert kinds and banner settings.
#include "platform/ads/ad_names.h"

#include <array>
#include <utility>

namespace ads {
namespace {

// Converts between enum values and text by scanning small constant tables. Each row serves both
// directions, so toString and the matching parser cannot drift apart. The returned views point at
// string literals and stay valid for the whole run.
constexpr std::array<std::pair<Network, std::string_view>, 5> kNetworkNames{{
    {Network::Default, "default"},
    {Network::AdMob, "admob"},
    {Network::IronSource, "ironsource"},
    {Network::AudienceNetwork, "audience"},
    {Network::Engine, "engine"},
}};

constexpr std::array<std::pair<AdKind, std::string_view>, 2> kKindNames{{
    {AdKind::Interstitial, "interstitial"},
    {AdKind::Rewarded, "rewarded"},
}};

// A value with no row yields "unknown", which is not itself a name in either table, so parsing it
// back gives no value.
template <typename Enum, std::size_t N>
std::string_view nameOf(const std::array<std::pair<Enum, std::string_view>, N>& table, Enum value) {
    for (const auto& [entry, name] : table) {
        if (entry == value) return name;
    }
    return "unknown";
}

// The comparison is exact: "admob" gives Network::AdMob, while "AdMob" gives nullopt.
template <typename Enum, std::size_t N>
std::optional<Enum> valueOf(const std::array<std::pair<Enum, std::string_view>, N>& table, std::string_view text) {
    for (const auto& [entry, name] : table) {
        if (name == text) return entry;
    }
    return std::nullopt;
}

}  // namespace

std::string_view toString(Network network) { return nameOf(kNetworkNames, network); }
std::optional<Network> parseNetwork(std::string_view text) { return valueOf(kNetworkNames, text); }

std::string_view toString(AdKind kind) { return nameOf(kKindNames, kind); }
std::optional<AdKind> parseAdKind(std::string_view text) { return valueOf(kKindNames, text); }

// Tests for Completed alone, so a further outcome added to the enum would read as "skipped" until
// handled here.
std::string_view toString(VideoOutcome outcome) { return outcome == VideoOutcome::Completed ? "completed" : "skipped"; }

std::string_view toString(BannerSize size) { return size == BannerSize::Smart ? "smart" : "standard"; }

std::string_view toString(BannerPosition) { return "top-left"; }

}  // namespace ads
