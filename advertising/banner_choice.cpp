// banner_choice.cpp: which network and size the banner takes for a stored "BannerValue".
#include "advertising/banner_choice.h"

namespace advertising {

std::optional<BannerChoice> bannerChoice(std::int32_t bannerValue) {
    switch (bannerValue) {
        case 0:
            return BannerChoice{ads::Network::Default, ads::BannerSize::Smart};
        case 1:
            return BannerChoice{ads::Network::AdMob, ads::BannerSize::Standard};
        case 2:
            return BannerChoice{ads::Network::IronSource, ads::BannerSize::Standard};
        default:
            return std::nullopt;
    }
}

// Anything above 2 wraps to 0; anything below counts up, so it cannot overflow either way.
std::int32_t nextBannerValue(std::int32_t bannerValue) { return bannerValue <= 1 ? bannerValue + 1 : 0; }

}  // namespace advertising
