// ad_cards.cpp
#include "platform/backend/sdl/ad_cards.h"

#include "platform/ads/simulated_ad_service.h"

namespace sdl {

AdCards::AdCards(ads::SimulatedAdService& service, InterfaceRenderer& renderer, SdlInput& input)
    : service_(service), renderer_(renderer), input_(input) {}

bool AdCards::modal() const { return service_.advertOnShow().has_value(); }

bool AdCards::handle(const SDL_Event&) { return modal(); }

void AdCards::draw(const engine::CanvasScale&, ImDrawList&, double) {}

}  // namespace sdl
