// soldier_gun.h: a soldier's rifle: hitscan shots that hurt whatever Damageable they hit.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/physics.h"

namespace squad {

class SoldierGun : public engine::Behaviour<SoldierGun> {
public:
    static constexpr std::string_view kClassName = "SoldierGun";

    float damage = 8.0f;
    float range = 60.0f;
    float fireInterval = 0.4f;  // scaled seconds between shots
    // Played where the shot leaves the gun, heard from the drawn camera; empty: silent.
    std::string shotClip;
    float shotVolume = 0.8f;

    int shotsFired() const { return shotsFired_; }
    // Where the last shot left from and where it ended: what it struck, or its full range.
    engine::Vec3 lastShotFrom() const { return lastFrom_; }
    engine::Vec3 lastShotTo() const { return lastTo_; }
    // Enabled on an active object, and the interval since the last shot has passed.
    bool ready() const;

    // One shot from `origin` along `direction`, ignoring the shooter's own colliders. The
    // nearest solid collider within range takes it; if its object carries an fps::Damageable,
    // that takes `damage`, unless it belongs to `spare` (a warning shot that must not hurt what
    // it was fired at, whatever the geometry). Returns true when the shot hurt something. A gun
    // that is not ready does not fire.
    bool fire(engine::Vec3 origin, engine::Vec3 direction, engine::RaycastHit* hitOut = nullptr,
              const engine::GameObject* spare = nullptr);

private:
    double nextShotAt_ = 0;
    int shotsFired_ = 0;
    engine::Vec3 lastFrom_{};
    engine::Vec3 lastTo_{};
};

}  // namespace squad
