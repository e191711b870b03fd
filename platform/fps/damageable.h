// damageable.h: anything a shot can hurt: the player, a soldier's hit box.
#pragma once

#include "platform/engine/math.h"

namespace engine {
class GameObject;
}

namespace fps {

struct HitInfo {
    engine::Vec3 point{};
    engine::Vec3 direction{};              // the way the shot travelled
    engine::GameObject* source = nullptr;  // who fired, if known
};

// Implemented by components next to a collider; a shot looks for it on the collider's object.
class Damageable {
public:
    virtual ~Damageable() = default;
    virtual void applyDamage(float amount, const HitInfo& hit) = 0;
};

}  // namespace fps
