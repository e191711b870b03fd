// ad_names.h: the text forms of networks, advert kinds and banner settings (call log, scripts).
#pragma once

#include <optional>
#include <string_view>

#include "platform/ads/ad_service.h"

namespace ads {

// For a concrete network: `Network::Default` is the service's own network named "default".
// The others are "admob", "ironsource", "audience" and "engine".
std::string_view toString(Network network);
// Exact, lower-case names only; anything else is no network.
std::optional<Network> parseNetwork(std::string_view text);

// "interstitial" or "rewarded".
std::string_view toString(AdKind kind);
std::optional<AdKind> parseAdKind(std::string_view text);

// "completed" or "skipped".
std::string_view toString(VideoOutcome outcome);

// "standard" or "smart".
std::string_view toString(BannerSize size);
// "top-left".
std::string_view toString(BannerPosition position);

}  // namespace ads
