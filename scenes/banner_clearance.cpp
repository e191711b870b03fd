// banner_clearance.cpp
#include "scenes/banner_clearance.h"

#include <algorithm>

#include "platform/ads/banner_layout.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui_layout.h"
#include "platform/engine/world.h"
#include "services/ads.h"

namespace scenes {

namespace {

// Once an update, works out how far the ad banner reaches down and moves the top-pinned objects of
// the listed canvases by the difference from what they already carry. bannerPush gives the
// distance, shift walks the object tree and applies it, and applied_ remembers each object's share
// between updates. When the banner goes, the same path runs with a push of 0 and undoes the move.
bool pinnedToTop(const engine::RectTransform& r) { return r.anchorMin.y >= 1 && r.anchorMax.y >= 1; }
bool fullHeight(const engine::RectTransform& r) { return r.anchorMin.y <= 0 && r.anchorMax.y >= 1; }

}  // namespace

float bannerPush(engine::World& world, float gap) {
    const ads::SimulatedAdService* ads = world.service<services::Ads>().simulated();
    if (!ads) return 0;
    const engine::CanvasScale canvas = engine::canvasScaleFor(world.screenWidth(), world.screenHeight());
    const float cover = ads::bannerCover(*ads, canvas.size.x, canvas.size.y);
    return cover > 0 ? cover + gap : 0;
}

void BannerClearance::onUpdate() {
    push_ = bannerPush(world(), gap);
    // With no banner and nothing moved down, the walk would change nothing: an object not yet
    // listed stands as one listed at 0.
    if (push_ == 0 && !anyPushed_) return;
    std::erase_if(applied_, [](const Pushed& p) { return !p.object.get(); });
    for (const auto& c : canvases)
        if (engine::GameObject* root = c.get())
            for (engine::GameObject* child : root->children()) shift(*child, push_);
    // Taken after the walk, so the update that brings everything back to 0 also lets later ones
    // return early.
    anyPushed_ = std::any_of(applied_.begin(), applied_.end(), [](const Pushed& p) { return p.by != 0; });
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
    for (auto& c : canvases) c = map.map(c);
    applied_.clear();
    anyPushed_ = false;
}

}  // namespace scenes
