// ad_card_state.h: what the advert cards and banners show and do, without a window: where each
// banner sits, how long a card has been up, when its close button works, and what a press on
// it tells the ad service. ad_cards.cpp feeds it SDL's events and has it drawn.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/banner_layout.h"
#include "platform/ads/simulated_ad_service.h"
#include "platform/backend/art_source.h"
#include "platform/engine/math.h"
#include "platform/engine/ui_layout.h"

namespace sdl {

// An interstitial's close button appears this long after the card opened, as the networks do.
inline constexpr double kInterstitialCloseDelay = 2.0;
// How long the simulated rewarded video plays before its reward is earned.
inline constexpr double kRewardedVideoLength = 5.0;

// The names players see on the networks' own ad labels.
std::string_view networkDisplayName(ads::Network network);

// The banner's size in dp at this canvas (the rule lives with the ad service's layout).
using ads::BannerDp;
BannerDp bannerDp(ads::BannerSize size, const engine::CanvasScale& canvas);

// The banner's screen rectangle (pixels, origin top-left) at its position, `stackOffset`
// pixels further in from its edge (banners of several networks shown at once do not overlap).
engine::Rect bannerRect(ads::BannerPosition position, ads::BannerSize size, const engine::CanvasScale& canvas,
                        float stackOffset = 0);

// "Banner · 320x50", "Smart banner · 780x32".
std::string bannerCaption(ads::BannerSize size, const engine::CanvasScale& canvas);

struct ShownBanner {
    ads::Network network = ads::Network::Default;  // the concrete network
    ads::BannerState state;
    engine::Rect rect;
};

// Where the full-screen card's parts are, in screen pixels.
using backend::CardLayout;
CardLayout cardLayout(const engine::CanvasScale& canvas);

// The card on show, as this frame draws it.
using backend::CardStatus;

// A mouse or one finger; fingers keep SDL's own ids.
struct PointerId {
    bool finger = false;
    std::int64_t id = 0;
    friend bool operator==(const PointerId&, const PointerId&) = default;
    friend bool operator<(const PointerId& a, const PointerId& b) {
        return a.finger != b.finger ? a.finger < b.finger : a.id < b.id;
    }
};

// The card's clock is the service's `secondsOnShow`: the service is stepped once a frame with
// the frame's unscaled time, so the card and the service never disagree on how long an advert
// has been up, and a scripted run (fixed frame time) opens the close button on the same frame
// every time. If the service closes an advert by itself (its auto-close setting), the card
// simply goes with it: nothing here keeps an advert on show.
//
// Closing: an interstitial's button calls closeInterstitial() once the delay is over; a
// rewarded video's button is always there and skips it while the video plays; once played
// through, the card says the reward is earned and the button completes it. The card never ends
// a video by itself, so an advert on show waits for the player (or the script) as on a phone.
class AdCardState {
public:
    explicit AdCardState(ads::SimulatedAdService& service) : service_(service) {}

    // True while a full-screen advert is on show: every pointer event is the card's.
    bool modal() const { return service_.advertOnShow().has_value(); }
    std::optional<CardStatus> status() const;
    // The banners on screen now, in the networks' order, stacked from their edge.
    std::vector<ShownBanner> banners() const;

    // The canvas the last frame was drawn on: presses are tested against what was drawn.
    void setCanvas(const engine::CanvasScale& canvas) { canvas_ = canvas; }
    const engine::CanvasScale& canvas() const { return canvas_; }
    // Once a frame: forgets a press on a card that has gone.
    void sync();

    // Pointer events in screen pixels. True when the event belongs to a card or a banner and
    // must not reach the game: everything while a card is on show; a press inside a banner,
    // and that pointer's moves and release, otherwise.
    bool pointerDown(PointerId pointer, engine::Vec2 at);
    bool pointerMove(PointerId pointer, engine::Vec2 at);
    bool pointerUp(PointerId pointer, engine::Vec2 at);
    // The back key (Escape, Android back): closes an interstitial whose close button is there;
    // a rewarded video ignores it, as phones ignore back during a video. True while a card is
    // on show: the key never reaches the game under the card.
    bool back();

    // The close button is held down by a pointer (drawn pressed).
    bool closeHeld() const { return closePressedBy_.has_value(); }

private:
    bool insideBanner(engine::Vec2 at) const;
    void activateClose();

    ads::SimulatedAdService& service_;
    engine::CanvasScale canvas_;
    std::set<PointerId> owned_;  // pointers that went down on a card or a banner
    std::optional<PointerId> closePressedBy_;
};

}  // namespace sdl
