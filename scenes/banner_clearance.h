// banner_clearance.h: keeps every screen's top-bound controls out from under an advert banner.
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

// How a whole screen fits under the banners on show: the part of the screen its interface
// keeps (from the bottom up, as a share of the height) and the scale that lays it out there.
struct ScreenFit {
    float scale = 1;
    float top = 0;  // reference pixels left empty at the top
};
// (`scale` is at most 1; with `top` 0 the screen is the whole screen.)
// The menus hang their top row from a band of kit::kBannerShare of the height, which a smart
// banner never reaches on a landscape screen; a taller banner (a standard 320 x 50 one on a
// 16:9 screen) does. Then the screen is laid out below the banner, so that the band ends where the
// banner does: shortened where the screen has height to spare, scaled down where it has not (never
// below the reference height), so everything keeps its place relative to the rest, nothing hides
// under the banner and nothing is pushed into what lies below it.
ScreenFit screenFit(float bannerBottom, float canvasHeight);

// Keeps whatever the screens bind to their top out from under the banners on show, and lets it
// back up when the banners go.
//
// `screens`: the menus and the results, drawn on a backdrop of their own. Each is laid out in
// the part of the screen that screenFit leaves (see above).
//
// `canvases`: the mission's interface over the world, whose middle (the crosshair) must stay the
// screen's middle. The mission hides the banner when it starts, but a banner asked for earlier can
// still come up once the ad service is ready. While one is on show, everything pinned to the top
// edge (the clock, the status card, the pause button, the tutorial's top row) hangs below it.
// (The radar, drawn in screen pixels, asks bannerPush itself.) An object pinned to the top edge
// moves with its whole subtree; below an object stretched over the full height the search goes on,
// since its top is the screen's top.
class BannerClearance : public engine::Behaviour<BannerClearance> {
public:
    static constexpr std::string_view kClassName = "BannerClearance";

    std::vector<engine::WeakRef<engine::GameObject>> screens;
    std::vector<engine::WeakRef<engine::GameObject>> canvases;
    float gap = kBannerClearanceGap;

    void onUpdate() override;
    void remapReferences(const engine::CloneMap& map) override;

    // How far down the top-pinned controls are pushed now, in reference pixels.
    float pushedBy() const { return push_; }
    // How the screens are fitted now.
    ScreenFit fit() const { return fit_; }

private:
    void shift(engine::GameObject& object, float push);
    void fitScreens(engine::Vec2 canvas);

    float push_ = 0;
    ScreenFit fit_;
    bool fitted_ = false;  // some screen is laid out smaller than the whole screen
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
