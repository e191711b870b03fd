// banner_clearance.cpp
#include "scenes/banner_clearance.h"

#include <algorithm>

#include "advertising/ads.h"
#include "platform/ads/banner_layout.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui_layout.h"
#include "platform/engine/world.h"
#include "scenes/scene_kit.h"

namespace scenes {

namespace {

// Once an update, works out how far the ad banner reaches down and moves the top-pinned objects of
// the listed canvases by the difference from what they already carry. bannerPush gives the
// distance, shift walks the object tree and applies it, and applied_ remembers each object's share
// between updates. When the banner goes, the same path runs with a push of 0 and undoes the move.
bool pinnedToTop(const engine::RectTransform& r) { return r.anchorMin.y >= 1 && r.anchorMax.y >= 1; }
bool fullHeight(const engine::RectTransform& r) { return r.anchorMin.y <= 0 && r.anchorMax.y >= 1; }

float bannerCover(engine::World& world, const engine::CanvasScale& canvas) {
    const ads::SimulatedAdService* ads = world.service<advertising::Ads>().simulated();
    return ads ? ads::bannerCover(*ads, canvas.size.x, canvas.size.y) : 0;
}

}  // namespace

float bannerPush(engine::World& world, float gap) {
    const float cover = bannerCover(world, engine::canvasScaleFor(world.screenWidth(), world.screenHeight()));
    return cover > 0 ? cover + gap : 0;
}

ScreenFit screenFit(float bannerBottom, float canvasHeight) {
    // Kept at the top: `top`. The band of the rest, share x (height - top), must reach down to the
    // banner's bottom: top + share (height - top) = bottom.
    constexpr float share = kit::kBannerShare;
    if (!(canvasHeight > 0) || !(bannerBottom > share * canvasHeight)) return {};
    const float top = std::min((bannerBottom - share * canvasHeight) / (1 - share), canvasHeight / 2);
    // The screens are made for the reference height: while what is left still holds it (a 5:3
    // phone), they only lose the spare height, at full size; below it, they are scaled to fit.
    return {std::min(1.0f, (canvasHeight - top) / engine::kReferenceHeight), top};
}

void BannerClearance::onUpdate() {
    const engine::CanvasScale canvas = engine::canvasScaleFor(world().screenWidth(), world().screenHeight());
    const float cover = bannerCover(world(), canvas);
    fit_ = screenFit(cover, canvas.size.y);
    if (fit_.top > 0 || fitted_) fitScreens(canvas.size);
    push_ = cover > 0 ? cover + gap : 0;
    // With no banner and nothing moved down, the walk would change nothing: an object not yet
    // listed stands as one listed at 0.
    if (push_ == 0 && !anyPushed_) return;
    std::erase_if(applied_, [](const Pushed& p) { return !p.object.get(); });
    for (const auto& c : canvases)
        if (engine::GameObject* root = c.get())
            for (engine::GameObject* child : root->children()) shift(*child, push_);
    anyPushed_ = std::any_of(applied_.begin(), applied_.end(), [](const Pushed& p) { return p.by != 0; });
}

void BannerClearance::fitScreens(engine::Vec2 canvas) {
    // A screen root fills the screen. Laid out (height - top) / scale high and width / scale wide,
    // and scaled about the middle of its bottom edge, it keeps the screen's bottom, loses `top`
    // at the top and still spans the screen's width, so what is bound to the side edges stays at
    // them.
    const float s = fit_.scale;
    for (const auto& c : screens) {
        engine::GameObject* root = c.get();
        engine::RectTransform* r = root ? root->rect() : nullptr;
        if (!r) continue;
        r->pivot = {0.5f, 0};
        r->size = {canvas.x * (1 / s - 1), (canvas.y - fit_.top) / s - canvas.y};
        root->transform().setLocalScale({s, s, 1});
    }
    fitted_ = fit_.top > 0;
}

void BannerClearance::shift(engine::GameObject& object, float push) {
    engine::RectTransform* r = object.rect();
    if (!r) return;
    if (pinnedToTop(*r)) {
        auto it =
            std::find_if(applied_.begin(), applied_.end(), [&](const Pushed& p) { return p.object.get() == &object; });
        if (it == applied_.end()) it = applied_.insert(applied_.end(), {&object, 0.0f});
        // Y grows upwards, so a push lowers the value. Going from 0 to 112 subtracts 112, a second
        // update at 112 subtracts 0, and a return to 0 subtracts -112, which lifts the object
        // back.
        r->anchoredPosition.y -= push - it->by;
        it->by = push;
        return;
    }
    if (fullHeight(*r))
        for (engine::GameObject* child : object.children()) shift(*child, push);
}

void BannerClearance::remapReferences(const engine::CloneMap& map) {
    for (auto& c : screens) c = map.map(c);
    for (auto& c : canvases) c = map.map(c);
    applied_.clear();
    anyPushed_ = false;
}

}  // namespace scenes
