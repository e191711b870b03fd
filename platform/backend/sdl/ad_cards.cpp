// ad_cards.cpp: the simulated ad service's adverts on screen.
#include "platform/backend/sdl/ad_cards.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ads/simulated_ad_service.h"
#include "platform/backend/sdl/interface_renderer.h"
#include "platform/backend/sdl/sdl_input.h"
#include "platform/engine/paint.h"

namespace sdl {
namespace {

// ImGui's fonts measure the art's text.
class FontMetrics final : public backend::TextMetrics {
public:
    explicit FontMetrics(FontFor fonts) : fonts_(std::move(fonts)) {}
    engine::Vec2 textSize(engine::FontRole role, float pixelSize, std::string_view text) const override {
        // The huge width limit and zero wrap width keep the text on one line. The end pointer is
        // passed because a string_view need not end in a null character.
        const ImVec2 size = fonts_(role)->CalcTextSizeA(pixelSize, 1e9f, 0.0f, text.data(), text.data() + text.size());
        return {size.x, size.y};
    }

private:
    FontFor fonts_;
};

engine::Vec2 topLeft(const engine::Rect& r) { return {r.x, r.y}; }
engine::Vec2 bottomRight(const engine::Rect& r) { return {r.x + r.width, r.y + r.height}; }

// Without the game's art: a white strip for a banner, a dimmed screen with a slate card for a
// card on show, and its close button where presses find it, a ring until it works.
void paintPlain(const backend::AdvertsOnShow& adverts, engine::DrawList& draw) {
    const engine::Color white = engine::Color::white(), slate{0.11f, 0.13f, 0.16f, 1};
    for (const backend::BannerOnShow& b : adverts.banners)
        draw.fillRect(topLeft(b.rect), bottomRight(b.rect), engine::toColor32(white));
    // Banners are already in the list by now, so with no card on show this leaves just their
    // strips.
    if (!adverts.card) return;
    const backend::CardLayout& l = adverts.card->layout;
    // The scrim goes in before the card, since later shapes cover earlier ones.
    draw.fillRect(topLeft(l.screen), bottomRight(l.screen), engine::toColor32({0, 0, 0, 0.7f}));
    engine::paint::roundRect(draw, topLeft(l.card), bottomRight(l.card), slate, 24 * l.scale);
    const engine::Vec2 centre = l.close.center();
    const float radius = 0.5f * l.close.width;
    // The line thins with the canvas but stops at 1.5 pixels: at scale 0.2, 6 * 0.2 gives 1.2,
    // which is raised to 1.5.
    const float line = std::max(1.5f, 6 * l.scale);
    if (adverts.card->status.closable)
        engine::paint::disc(draw, centre, radius, white);
    else
        engine::paint::ring(draw, centre, radius - 0.5f * line, white, line);
}

}  // namespace

// `art` may be null, in which case draw() falls back to paintPlain(). The card state keeps a
// reference to the service, so the service must outlive this object.
AdCards::AdCards(ads::SimulatedAdService& service, InterfaceRenderer& renderer, SdlInput& input,
                 const backend::ArtSource* art)
    : renderer_(renderer), input_(input), art_(art), state_(service) {}

ImFont* AdCards::font(engine::FontRole role) const {
    ImFont* f = renderer_.font(role);
    return f ? f : ImGui::GetFont();
}

bool AdCards::handle(const SDL_Event& e) {
    // Fingers set the first field to true, so a finger whose SDL id is 0 still differs from the
    // mouse.
    const PointerId mouse{false, 0};
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches also arrive as synthetic mouse events; the finger events carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return modal();
            const engine::Vec2 at = input_.toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            return e.type == SDL_MOUSEBUTTONDOWN ? state_.pointerDown(mouse, at) : state_.pointerUp(mouse, at);
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return modal();
            return state_.pointerMove(mouse,
                                      input_.toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        case SDL_MOUSEWHEEL:
            return modal();
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window; the canvas drawn is the whole of it.
            const engine::CanvasScale& c = state_.canvas();
            // Size times scale gives the pixels of the canvas set by the last draw(): with size.x
            // 1000 and scale 2, a finger at 0.5 lands on pixel 1000.
            const engine::Vec2 at{e.tfinger.x * c.size.x * c.scale, e.tfinger.y * c.size.y * c.scale};
            const PointerId finger{true, static_cast<std::int64_t>(e.tfinger.fingerId)};
            if (e.type == SDL_FINGERDOWN) return state_.pointerDown(finger, at);
            if (e.type == SDL_FINGERMOTION) return state_.pointerMove(finger, at);
            return state_.pointerUp(finger, at);
        }
        case SDL_KEYDOWN:
            if (e.key.keysym.sym != SDLK_ESCAPE && e.key.keysym.sym != SDLK_AC_BACK) return false;
            // A held key acts on its first press only; its repeats are merely swallowed while a
            // card is up.
            return e.key.repeat ? modal() : state_.back();
        default:
            return false;
    }
}

backend::AdvertsOnShow AdCards::onShow() const {
    backend::AdvertsOnShow shown;
    shown.clock = clock_;
    for (const ShownBanner& b : state_.banners())
        shown.banners.push_back({b.rect, networkDisplayName(b.network), bannerCaption(b.state.size, state_.canvas())});
    if (auto status = state_.status())
        shown.card = backend::CardOnShow{*status, cardLayout(state_.canvas()), networkDisplayName(status->network),
                                         state_.closeHeld(), kRewardedVideoLength};
    return shown;
}

// The canvas is set first because onShow() lays out banners and card from it, and presses arriving
// before the next draw are tested against it. The clock skips zero, negative and non-finite steps,
// so one bad frame time cannot spoil it; a card's own time comes from the service.
void AdCards::draw(const engine::CanvasScale& canvas, ImDrawList& draw, double unscaledDt) {
    if (std::isfinite(unscaledDt) && unscaledDt > 0) clock_ += unscaledDt;
    state_.setCanvas(canvas);
    state_.sync();
    const backend::AdvertsOnShow shown = onShow();
    if (shown.banners.empty() && !shown.card) return;
    // The list is a member reused between frames; without clearing, the last frame's shapes would
    // be replayed too.
    list_.clear();
    const FontFor fonts = [this](engine::FontRole role) { return font(role); };
    if (art_)
        art_->paintAdverts(shown, FontMetrics(fonts), list_);
    else
        paintPlain(shown, list_);
    // Replay takes the same font lookup that measured the text, so glyphs fit the extents the art
    // was given.
    replay_.replay(list_, draw, fonts);
}

}  // namespace sdl
