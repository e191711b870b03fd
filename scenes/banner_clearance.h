// banner_clearance.h: keeps the mission's top-edge controls out from under an advert banner.
#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/lifetime.h"

namespace engine {
class World;
}

namespace scenes {

// Reference pixels between a banner and the controls hung below it.
inline constexpr float kBannerClearanceGap = 12;

// How far below the top edge the mission's controls must hang to clear the banners on show,
// in reference pixels: the banners' reach plus `gap`, or 0 with no banner.
float bannerPush(engine::World& world, float gap);

// The mission hides the banner when it starts, but a banner asked for earlier can still come up
// once the ad service is ready. While one is on show, everything pinned to the top of the
// screen in `canvases` (the clock, the status card, the pause button, the tutorial's top row)
// hang below it instead of under it, and go back up when it goes. (The radar, drawn in screen
// pixels, asks bannerPush itself.)
// An object pinned to the top edge moves with its whole subtree; below an object stretched
// over the full height the search goes on, since its top is the screen's top.
class BannerClearance : public engine::Behaviour<BannerClearance> {
public:
    static constexpr std::string_view kClassName = "BannerClearance";

    std::vector<engine::WeakRef<engine::GameObject>> canvases;
    float gap = kBannerClearanceGap;

    void onUpdate() override;
    void remapReferences(const engine::CloneMap& map) override;

    // How far down the top-pinned controls are pushed now, in reference pixels.
    float pushedBy() const { return push_; }

private:
    void shift(engine::GameObject& object, float push);

    float push_ = 0;
    // How far each moved object has been pushed so far, so only the change is applied and the
    // object's own animation of its position is kept. Held weakly: an object that goes leaves
    // no entry another object could be mistaken for.
    struct Pushed {
        engine::WeakRef<engine::GameObject> object;
        float by = 0;
    };
    std::vector<Pushed> applied_;
    bool anyPushed_ = false;  // some entry of applied_ is not at 0
};

}  // namespace scenes
