// ad_cards.h: the simulated ad service's adverts on screen: the banner where the game asked for
// it, and full-screen cards for interstitials and rewarded videos.
#pragma once

#include "platform/backend/sdl/ad_card_state.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_layout.h"

struct ImDrawList;
struct ImFont;
union SDL_Event;

namespace ads {
class SimulatedAdService;
}

namespace sdl {

class InterfaceRenderer;
class SdlInput;

// An interstitial can be closed two seconds after it opened; a rewarded video shows a
// countdown, and closing it early reports the skipped event, closing it once played through
// the completed one. Cards are modal: while one is on show the game gets no pointer input.
// Banners take the presses that land on them, so a tap on an advert never presses a game
// button under it. What the cards do is AdCardState's; this draws it and feeds it SDL events.
class AdCards {
public:
    AdCards(ads::SimulatedAdService& service, InterfaceRenderer& renderer, SdlInput& input);

    // True while a full-screen card covers the game.
    bool modal() const { return state_.modal(); }
    // Every event, card on show or not. True when the event was a card's or a banner's and
    // must not reach the game: every pointer event while a card is on show, a press inside a
    // banner (with that pointer's moves and release) otherwise, and the back key while a card
    // is on show.
    bool handle(const SDL_Event& e);
    // Every frame, after the game's interface: the banners, then a card on show.
    void draw(const engine::CanvasScale& canvas, ImDrawList& draw, double unscaledDt);

private:
    void drawBanner(const ShownBanner& banner, ImDrawList& draw) const;
    void drawCard(const CardStatus& status, ImDrawList& draw) const;
    void drawInterstitialMedia(const CardLayout& layout, ImDrawList& draw) const;
    void drawVideoMedia(const CardStatus& status, const CardLayout& layout, ImDrawList& draw) const;
    void drawClose(const CardStatus& status, const CardLayout& layout, ImDrawList& draw) const;
    ImFont* font(engine::FontRole role) const;

    InterfaceRenderer& renderer_;
    SdlInput& input_;
    AdCardState state_;
    // The sum of the unscaled frame times, for what only moves (the install button's pulse);
    // whatever decides anything runs on the service's clock (see AdCardState).
    double clock_ = 0;
};

}  // namespace sdl
