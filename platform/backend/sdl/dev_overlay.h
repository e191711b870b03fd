// dev_overlay.h: the developer overlay on F1: reachability, ad fill, platform kind, the current
// scene and the frame time, so every branch of the game can be tried by hand.
#pragma once

#include "platform/engine/world.h"

namespace ads {
class SimulatedAdService;
}

namespace sdl {

class DevOverlay {
public:
    DevOverlay(engine::World& world, ads::SimulatedAdService* service) : world_(world), service_(service) {}

    void toggle() { visible_ = !visible_; }
    bool visible() const { return visible_; }
    void setAdService(ads::SimulatedAdService* service) { service_ = service; }
    // Between ImGui::NewFrame and ImGui::Render.
    void draw(double frameTime);
    // True while the overlay has the mouse (its windows are under it).
    bool wantsPointer() const;

private:
    engine::World& world_;
    ads::SimulatedAdService* service_;
    bool visible_ = false;
};

}  // namespace sdl
