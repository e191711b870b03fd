// radar_fit.h: keeps the mission radar the same share of the screen at every window size.
#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/lifetime.h"

namespace scenes {

// The radar draws in screen pixels; this sizes it from the canvas scale each frame, so it is as
// big next to the HUD on a small window as on a large one, keeps the HUD's edge margin, and
// keeps showing the same stretch of ground, and hangs below an advert banner on show. Sits on
// the radar's object.
// The radar is drawn after the whole interface, so a modal panel cannot cover it: while one of
// `covers` is shown the radar is not drawn (it stays enabled; only the drawing stops).
class RadarFit : public engine::Behaviour<RadarFit> {
public:
    static constexpr std::string_view kClassName = "RadarFit";

    float size = 280;    // reference pixels of the square
    float margin = 40;   // reference pixels from the top-right corner
    float span = 120;    // world units across the square
    float reach = 40;    // world units: enemies farther off are not shown
    float dot = 20;      // reference pixels of an enemy's dot
    float compass = 32;  // reference pixels of the compass
    std::vector<engine::WeakRef<engine::GameObject>> covers;

    void onUpdate() override;
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace scenes
