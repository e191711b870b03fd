// ad_cards.h: the simulated ad service's adverts on screen: the banner where the game asked for
// it, and full-screen cards for interstitials and rewarded videos.
#pragma once

#include "platform/backend/art_source.h"
#include "platform/backend/sdl/ad_card_state.h"
#include "platform/backend/sdl/draw_list_replay.h"
#include "platform/engine/draw_list.h"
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
// button under it. What the cards do is AdCardState's; this feeds it SDL events and has the
// game's art paint what is on show (without art: plain cards the player can still close).
class AdCards {
public:
    AdCards(ads::SimulatedAdService& service, InterfaceRenderer& renderer, SdlInput& input,
            const backend::ArtSource* art = nullptr);

    // True while a full-screen card covers the game.
    bool modal() const { return state_.modal(); }
    // Every event, card on show or not. True when the event was a card's or a banner's and
    // must not reach the game: every pointer event while a card is on show, a press inside a
    // banner (with that pointer's moves and release) otherwise, and the back key while a card
    // is on show.
    bool handle(const SDL_Event& e);
    // Every frame, after the game's interface: the banners, then a card on show.
    void draw(const engine::CanvasScale& canvas, ImDrawList& draw, double unscaledDt);

    // What is on show this frame, as the art is given it.
    backend::AdvertsOnShow onShow() const;

private:
    ImFont* font(engine::FontRole role) const;

    InterfaceRenderer& renderer_;
    SdlInput& input_;
    const backend::ArtSource* art_;
    AdCardState state_;
    engine::DrawList list_;
    DrawListReplay replay_;
    // The sum of the unscaled frame times, for what only moves (the install button's pulse);
    // whatever decides anything runs on the service's clock (see AdCardState).
    double clock_ = 0;
};

}  // namespace sdl
