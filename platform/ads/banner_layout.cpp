// banner_layout.cpp
#include "platform/ads/banner_layout.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ads {

namespace {
// Turns the service's banner state into boxes on the canvas, stacked downwards from the top edge.
// placedBanners walks this list, sizes each visible banner through bannerDp and bannerBox, and
// passes its bottom edge on as the next offset. The order here is therefore the stacking order,
// and a network left out would never be placed.
constexpr std::array<Network, 5> kNetworks{Network::Default, Network::AdMob, Network::IronSource,
                                           Network::AudienceNetwork, Network::Engine};
}

BannerDp bannerDp(BannerSize size, float canvasWidth, float canvasHeight) {
    if (size == BannerSize::Standard) return {320, 50};
    const float heightDp = canvasHeight / kReferencePixelsPerDp;
    // A canvas 1080 high is 360 dp and gets 32; one 2160 high is exactly 720 dp and still gets 50.
    const int height = heightDp <= 400 ? 32 : (heightDp <= 720 ? 50 : 90);
    return {static_cast<int>(std::lround(canvasWidth / kReferencePixelsPerDp)), height};
}

BannerBox bannerBox(BannerPosition, BannerSize size, float canvasWidth, float canvasHeight, float stackOffset) {
    // Top-left is the only position the game asks for; the banner hangs from the top edge.
    const BannerDp dp = bannerDp(size, canvasWidth, canvasHeight);
    // Rounding to whole dp can overshoot: a 1001-pixel canvas rounds to 334 dp, or 1002 pixels,
    // and is cut back to 1001.
    const float width = std::min(static_cast<float>(dp.width) * kReferencePixelsPerDp, canvasWidth);
    const float height = static_cast<float>(dp.height) * kReferencePixelsPerDp;
    // The inner max keeps the upper bound from going below zero when the banner is taller than the
    // canvas; std::clamp requires ordered bounds.
    const float top = std::clamp(stackOffset, 0.0f, std::max(0.0f, canvasHeight - height));
    return {0, top, width, height};
}

std::vector<PlacedBanner> placedBanners(const SimulatedAdService& service, float canvasWidth, float canvasHeight) {
    std::vector<PlacedBanner> shown;
    float offset = 0;
    for (Network network : kNetworks) {
        // The default network may stand for a named one: its banner is that network's.
        if (network == Network::Default && service.resolveBanner(network) != network) continue;
        if (!service.isBannerVisible(network)) continue;
        PlacedBanner b{network, service.banner(network), {}};
        b.box = bannerBox(b.state.position, b.state.size, canvasWidth, canvasHeight, offset);
        // A standard banner ends at 150, so a 32 dp smart one after it spans 150 to 246.
        offset = b.box.bottom();
        shown.push_back(b);
    }
    return shown;
}

float bannerCover(const SimulatedAdService& service, float canvasWidth, float canvasHeight) {
    float cover = 0;
    for (const PlacedBanner& b : placedBanners(service, canvasWidth, canvasHeight))
        cover = std::max(cover, b.box.bottom());
    return cover;
}

}  // namespace ads
