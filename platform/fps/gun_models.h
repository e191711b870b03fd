// gun_models.h: the six guns' looks, built from a few boxes and cylinders each, and the gun the
// player sees in hand.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/physics.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace fps {

inline constexpr const char* kGunInViewName = "gunInView";

// A holder object named `name` under `parent` whose children draw gun `gunIndex` (clamped):
// barrel along +Z, the grip under the origin, about 1:1 in metres.
engine::GameObject& buildGunModel(engine::Scene& scene, std::string name, engine::GameObject* parent, int gunIndex);

// The box around gun `gunIndex`'s parts (clamped index), in the model's own metres; tilted parts
// count at their untilted size, which is close enough to frame a gun.
engine::Bounds gunModelBounds(int gunIndex);

// Shows, of the models under its object (one per gun, in gun order), the one in the player's
// hand, none while the view is zoomed through a scoped gun. It sits on the camera's child, so it finds the player's
// Weapons two levels up.
class GunInView : public engine::Behaviour<GunInView> {
public:
    static constexpr std::string_view kClassName = "GunInView";
    void onUpdate() override;
    int shownGun() const { return shown_; }

private:
    int shown_ = -1;
    bool zoomed_ = false;
};

// The low-right "gunInView" under the player's camera, one model per gun, the held one shown.
engine::GameObject& buildGunInView(engine::Scene& scene, engine::GameObject& camera);

}  // namespace fps
