// banner_choice.h: which network and size the banner takes for a stored "BannerValue".
#pragma once

#include <cstdint>
#include <optional>

#include "platform/ads/ad_service.h"

namespace advertising {

struct BannerChoice {
    // Network::Default: the service's default network, addressed without a placement.
    ads::Network network;
    ads::BannerSize size;
};

// 0 the default network with a smart banner, 1 AdMob and 2 ironSource with standard ones;
// any other value (an old or hand-edited save) shows, hides and destroys nothing.
std::optional<BannerChoice> bannerChoice(std::int32_t bannerValue);

// The results screen moves the banner to the next network on every visit: 0, 1, 2, 0, ...
std::int32_t nextBannerValue(std::int32_t bannerValue);

}  // namespace advertising
