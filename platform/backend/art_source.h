// art_source.h: what a game hands a window backend so its screens look like the game: the
// pictures behind its image names and the look of the simulated adverts. The game paints into
// engine::DrawList (plain data); the backend rasterises what it gets. A backend given no art
// still runs: images are flat cards of their colour, adverts plain cards.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ad_service.h"
#include "platform/engine/draw_list.h"
#include "platform/engine/math.h"
#include "platform/engine/paint.h"

namespace backend {

// Where the full-screen advert card's parts are, in screen pixels. The backend places them (a
// press on the close button is tested against the same rectangle); the art paints into them.
struct CardLayout {
    engine::Rect screen;  // all of it: the scrim
    engine::Rect card;    // the advert itself
    engine::Rect header;  // the network's strip along the card's top
    engine::Rect media;   // the product picture or the video
    engine::Rect close;   // the close button, top-right of the card
    float scale = 1;      // screen pixels per reference pixel
};

// The card on show, as this frame draws it.
struct CardStatus {
    ads::AdKind kind = ads::AdKind::Interstitial;
    ads::Network network = ads::Network::Default;
    double seconds = 0;         // on show so far
    bool closable = false;      // the close button takes presses
    bool rewardEarned = false;  // a rewarded video played to its end
    int countdown = 0;          // whole seconds still to wait (close delay or video), 0 when none
    float progress = 0;         // 0..1 through that wait
};

struct BannerOnShow {
    engine::Rect rect;         // screen pixels
    std::string_view network;  // the name players see on the network's label
    std::string caption;       // its size, "Banner · 320x50"
};

struct CardOnShow {
    CardStatus status;
    CardLayout layout;
    std::string_view network;  // the name players see on the network's label
    bool closeHeld = false;    // a pointer holds the close button down
    double videoLength = 0;    // seconds a rewarded video plays
};

// Every advert on screen this frame, drawn over the game: the banners, then a card on show.
struct AdvertsOnShow {
    std::vector<BannerOnShow> banners;
    std::optional<CardOnShow> card;
    double clock = 0;  // seconds of frames so far, for what only moves (a pulse)
};

// The backend's fonts, for art that places text: the extent of one line drawn at a pixel size.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual engine::Vec2 textSize(engine::FontRole role, float pixelSize, std::string_view text) const = 0;
};

class ArtSource {
public:
    virtual ~ArtSource() = default;
    // Paints the image `canvas.name` into `*canvas.draw`; false when the name is not one of the
    // game's (the backend draws its flat card and says so once).
    virtual bool paintSprite(const engine::paint::SpriteCanvas& canvas) const = 0;
    // Paints the adverts on show into `draw`.
    virtual void paintAdverts(const AdvertsOnShow& adverts, const TextMetrics& metrics,
                              engine::DrawList& draw) const = 0;
};

}  // namespace backend
