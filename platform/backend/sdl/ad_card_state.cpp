// ad_card_state.cpp: what the advert cards and banners show and do, without a window.
#include "platform/backend/sdl/ad_card_state.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sdl {
namespace {

// secondsOnShow is a sum of frame times: 2 s of 0.1 s frames falls short of 2 by a rounding
// error, which must not cost the player an extra frame.
constexpr double kTimeTolerance = 1e-9;

// The card, in reference pixels: large, with a margin of the game showing under the scrim.
constexpr float kCardMaxWidth = 1600;
constexpr float kCardMaxHeight = 920;
constexpr float kCardMarginX = 80;
constexpr float kCardMarginY = 60;
constexpr float kHeaderHeight = 110;
constexpr float kCloseSize = 84;

float screenWidth(const engine::CanvasScale& c) { return c.size.x * c.scale; }
float screenHeight(const engine::CanvasScale& c) { return c.size.y * c.scale; }

int wholeSecondsLeft(double wait, double seconds) {
    const double left = wait - seconds;
    return left <= kTimeTolerance ? 0 : static_cast<int>(std::ceil(left - kTimeTolerance));
}

}  // namespace

std::string_view networkDisplayName(ads::Network network) {
    switch (network) {
        case ads::Network::AdMob:
            return "AdMob";
        case ads::Network::IronSource:
            return "ironSource";
        case ads::Network::AudienceNetwork:
            return "Audience Network";
        case ads::Network::Engine:
            return "Unity Ads";
        case ads::Network::Default:
            break;
    }
    // Reached by Default and by a value outside the enum. Each name is a string literal, so the
    // returned view never dangles.
    return "Default Network";
}

BannerDp bannerDp(ads::BannerSize size, const engine::CanvasScale& canvas) {
    return ads::bannerDp(size, canvas.size.x, canvas.size.y);
}

engine::Rect bannerRect(ads::BannerPosition position, ads::BannerSize size, const engine::CanvasScale& canvas,
                        float stackOffset) {
    const float s = canvas.scale;
    // bannerBox works in canvas units, so the pixel offset is divided by the scale going in and
    // the box is multiplied by it coming out: at scale 2 an offset of 100 pixels goes in as 50.
    // The scale must not be zero.
    const ads::BannerBox b = ads::bannerBox(position, size, canvas.size.x, canvas.size.y, stackOffset / s);
    return {b.x * s, b.y * s, b.width * s, b.height * s};
}

std::string bannerCaption(ads::BannerSize size, const engine::CanvasScale& canvas) {
    const BannerDp dp = bannerDp(size, canvas);
    std::string caption = size == ads::BannerSize::Smart ? "Smart banner \xC2\xB7 " : "Banner \xC2\xB7 ";
    caption.append(std::to_string(dp.width)).append("x").append(std::to_string(dp.height));
    return caption;
}

CardLayout cardLayout(const engine::CanvasScale& canvas) {
    CardLayout l;
    l.scale = canvas.scale;
    l.screen = {0, 0, screenWidth(canvas), screenHeight(canvas)};
    // The margins decide on a small canvas and the cap on a large one: 1920 by 1080 gives a card
    // of 1600 by 920, while a width of 1200 gives 1040. Both sizes are still in canvas units; the
    // scale is applied when the rectangles are built.
    const float w = std::min(kCardMaxWidth, canvas.size.x - 2 * kCardMarginX);
    const float h = std::min(kCardMaxHeight, canvas.size.y - 2 * kCardMarginY);
    const float s = canvas.scale;
    l.card = {(canvas.size.x - w) * 0.5f * s, (canvas.size.y - h) * 0.5f * s, w * s, h * s};
    l.header = {l.card.x, l.card.y, l.card.width, kHeaderHeight * s};
    l.media = {l.card.x, l.card.y + l.header.height, l.card.width, l.card.height - l.header.height};
    // The same gap above and beside the button centres it in the header's height: (110 - 84) / 2 =
    // 13, times the scale.
    const float inset = (kHeaderHeight - kCloseSize) * 0.5f * s;
    const float close = kCloseSize * s;
    l.close = {l.card.x + l.card.width - inset - close, l.card.y + inset, close, close};
    return l;
}

std::optional<CardStatus> AdCardState::status() const {
    const auto& onShow = service_.advertOnShow();
    if (!onShow) return std::nullopt;
    CardStatus s;
    s.kind = onShow->kind;
    s.network = onShow->network;
    s.seconds = onShow->secondsOnShow;
    const double wait = s.kind == ads::AdKind::Interstitial ? kInterstitialCloseDelay : kRewardedVideoLength;
    s.countdown = wholeSecondsLeft(wait, s.seconds);
    // Set to exactly 1 once the countdown is 0, since the seconds may still be a rounding error
    // short of the wait. An interstitial at 0.5 s has countdown 2, progress 0.25 and no working
    // close button.
    s.progress = s.countdown == 0 ? 1.0f : static_cast<float>(std::clamp(s.seconds / wait, 0.0, 1.0));
    if (s.kind == ads::AdKind::Interstitial) {
        s.closable = s.countdown == 0;
    } else {
        s.closable = true;
        s.rewardEarned = s.countdown == 0;
    }
    return s;
}

std::vector<ShownBanner> AdCardState::banners() const {
    std::vector<ShownBanner> shown;
    const float s = canvas_.scale;
    for (const ads::PlacedBanner& b : ads::placedBanners(service_, canvas_.size.x, canvas_.size.y))
        shown.push_back({b.network, b.state, {b.box.x * s, b.box.y * s, b.box.width * s, b.box.height * s}});
    return shown;
}

void AdCardState::sync() {
    // Otherwise a press held while its card vanished would still count on a later card.
    if (!modal()) closePressedBy_.reset();
}

bool AdCardState::insideBanner(engine::Vec2 at) const {
    const auto shown = banners();
    return std::any_of(shown.begin(), shown.end(), [at](const ShownBanner& b) { return b.rect.contains(at); });
}

bool AdCardState::pointerDown(PointerId pointer, engine::Vec2 at) {
    if (modal()) {
        // Remembered even when the press misses the button, so the release is still swallowed if
        // the card goes before the pointer lifts.
        owned_.insert(pointer);
        auto s = status();
        if (s && s->closable && cardLayout(canvas_).close.contains(at)) closePressedBy_ = pointer;
        return true;
    }
    // A banner does nothing when tapped, but a tap on it must not reach a button under it.
    if (!insideBanner(at)) return false;
    owned_.insert(pointer);
    return true;
}

bool AdCardState::pointerMove(PointerId pointer, engine::Vec2) { return modal() || owned_.count(pointer) > 0; }

bool AdCardState::pointerUp(PointerId pointer, engine::Vec2 at) {
    // Both records of this pointer are cleared before modal() is tested, so neither outlives the
    // release whichever way the method returns. With the card already gone, the result tells
    // whether the press had been taken here.
    const bool owned = owned_.erase(pointer) > 0;
    const bool wasPressed = closePressedBy_ == pointer;
    if (wasPressed) closePressedBy_.reset();
    if (!modal()) return owned;
    // Like the game's buttons: pressed and released on the button, and only while it works.
    auto s = status();
    if (wasPressed && s && s->closable && cardLayout(canvas_).close.contains(at)) activateClose();
    return true;
}

bool AdCardState::back() {
    auto s = status();
    if (!s) return false;
    if (s->kind == ads::AdKind::Interstitial && s->closable) activateClose();
    return true;
}

void AdCardState::activateClose() {
    auto s = status();
    if (!s) return;
    // Cleared before the service is told, so no press is left over whatever the service puts on
    // show next.
    closePressedBy_.reset();
    if (s->kind == ads::AdKind::Interstitial) {
        service_.closeInterstitial();
    } else if (s->rewardEarned) {
        service_.completeRewarded();
    } else {
        service_.skipRewarded();
    }
}

}  // namespace sdl
