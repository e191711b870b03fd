// ad_cards.h: the simulated ad service's adverts on screen: the banner where the game asked for
// it, and full-screen cards for interstitials and rewarded videos.
#pragma once

#include "platform/engine/ui_layout.h"

struct ImDrawList;
union SDL_Event;

namespace ads {
class SimulatedAdService;
}

namespace sdl {

class InterfaceRenderer;
class SdlInput;

// An interstitial can be closed two seconds after it opened; a rewarded video shows a
// countdown, and closing it early reports the skipped event, watching it to the end the
// completed one. Cards are modal: while one is on show the game gets no pointer input.
class AdCards {
public:
    AdCards(ads::SimulatedAdService& service, InterfaceRenderer& renderer, SdlInput& input);

    // True while a full-screen card covers the game.
    bool modal() const;
    // Pointer events while a card is on show; true when the event was the card's.
    bool handle(const SDL_Event& e);
    // Every frame, after the game's interface: the banner, then a card on show.
    void draw(const engine::CanvasScale& canvas, ImDrawList& draw, double unscaledDt);

private:
    ads::SimulatedAdService& service_;
    InterfaceRenderer& renderer_;
    SdlInput& input_;
};

}  // namespace sdl
