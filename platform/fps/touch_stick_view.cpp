// touch_stick_view.cpp
#include "platform/fps/touch_stick_view.h"

#include "platform/engine/game_object.h"
#include "platform/engine/ui_layout.h"
#include "platform/engine/world.h"

namespace fps {

// Each frame converts the held stick from screen pixels to reference pixels, putting the ring at
// its centre and the knob at its offset from there; with no thumb down the ring is hidden.
void TouchStickView::onUpdate() {
    engine::GameObject* r = ring.get();
    if (!r) return;
    const engine::TouchStick& stick = world().input().touchStick();
    if (!stick.held) {
        if (r->activeSelf()) r->hide();
        return;
    }
    if (!r->activeSelf()) r->show();
    const float scale = engine::canvasScaleFor(world().screenWidth(), world().screenHeight()).scale;
    const float k = scale > 0 ? 1 / scale : 1;
    // Screen pixels (Y down, from the top) to reference pixels from the bottom-left corner.
    const float height = static_cast<float>(world().screenHeight());
    // On a screen 1000 high at scale 2, a centre 800 down lands at (1000 - 800) * 0.5 = 100 up.
    if (auto* rect = r->rect()) rect->anchoredPosition = {stick.centre.x * k, (height - stick.centre.y) * k, 0};
    engine::Vec2 drag{(stick.knob.x - stick.centre.x) * k, (stick.centre.y - stick.knob.y) * k};
    if (const float l = drag.length(); l > radius) drag = drag * (radius / l);
    if (engine::GameObject* kn = knob.get())
        if (auto* rect = kn->rect()) rect->anchoredPosition = {drag.x, drag.y, 0};
}

void TouchStickView::remapReferences(const engine::CloneMap& map) {
    // A cloned view must move its own ring and knob, not those of its source.
    ring = map.map(ring);
    knob = map.map(knob);
}

}  // namespace fps
