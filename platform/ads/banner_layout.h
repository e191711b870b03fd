// banner_layout.h: where shown banners sit, in the reference pixels of the game's canvas, so
// the window that draws them and the game that keeps its controls clear of them agree.
#pragma once

#include <vector>

#include "platform/ads/simulated_ad_service.h"

namespace ads {

// Banner sizes are given in dp; a landscape phone is about 360 dp high, so the 1080-pixel-high
// reference canvas holds three reference pixels per dp.
inline constexpr float kReferencePixelsPerDp = 3.0f;

// A banner in dp: a standard one is 320 x 50; a smart one is the screen's width and the
// height the network picks for the screen's height (32, 50 or 90 dp, as AdMob does).
struct BannerDp {
    int width = 0;
    int height = 0;
};
// `canvasWidth` x `canvasHeight`: the screen in reference pixels.
BannerDp bannerDp(BannerSize size, float canvasWidth, float canvasHeight);

// A box in reference pixels from the canvas's top-left corner, Y down.
struct BannerBox {
    float x = 0, y = 0, width = 0, height = 0;
    float bottom() const { return y + height; }
};
// The banner's box at its position, `stackOffset` further in from its edge, kept on screen.
BannerBox bannerBox(BannerPosition position, BannerSize size, float canvasWidth, float canvasHeight,
                    float stackOffset = 0);

struct PlacedBanner {
    Network network = Network::Default;  // the concrete network
    BannerState state;
    BannerBox box;
};
// Every banner on show, network by network, each below the one before so none covers another.
std::vector<PlacedBanner> placedBanners(const SimulatedAdService& service, float canvasWidth, float canvasHeight);
// How far down from the top the banners on show reach (reference pixels), 0 with none.
float bannerCover(const SimulatedAdService& service, float canvasWidth, float canvasHeight);

}  // namespace ads
