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
// The compass is the player's marker with its view: as big as the square, so the view reaches the
// rim, and named for the width the player's camera sees (radar_compass_<degrees>), so it narrows
// with the zoom. The radar turns it with the player's heading.
// The radar is drawn after the whole interface, so a modal panel cannot cover it: while one of
// `covers` is shown the radar is not drawn (it stays enabled; only the drawing stops).
class RadarFit : public engine::Behaviour<RadarFit> {
public:
    static constexpr std::string_view kClassName = "RadarFit";

    float size = 280;   // reference pixels of the square
    float margin = 40;  // reference pixels from the top-right corner
    float span = 120;   // world units across the square
    float reach = 40;   // world units: enemies farther off are not shown
    float dot = 20;     // reference pixels of an enemy's dot
    std::vector<engine::WeakRef<engine::GameObject>> covers;

    void onUpdate() override;
    // Degrees the player's camera sees across a screen of this shape (90 without a camera).
    static int viewDegrees(float verticalFieldOfView, int width, int height);
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace scenes
