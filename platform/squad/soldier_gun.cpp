// soldier_gun.cpp: the hitscan shot.
#include "platform/squad/soldier_gun.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/fps/damageable.h"
#include "platform/squad/sight.h"

namespace squad {

// Fires by raycast at a limited rate: ready() compares the world clock with nextShotAt_, which
// fire() moves on before tracing the ray and passing damage to what it struck.
bool SoldierGun::ready() const { return isActiveAndEnabled() && world().time().time >= nextShotAt_; }

bool SoldierGun::fire(engine::Vec3 origin, engine::Vec3 direction, engine::RaycastHit* hitOut,
                      const engine::GameObject* spare) {
    if (!ready()) return false;
    // Set before the ray is cast, so a miss uses up the interval too: a shot at 10.0 with an
    // interval of 0.4 makes the gun ready again at 10.4.
    nextShotAt_ = world().time().time + fireInterval;
    ++shotsFired_;
    if (!shotClip.empty()) world().audio().playOneShotAt(shotClip, shotVolume, origin);
    engine::GameObject& shooter = soldierRootOf(gameObject());
    engine::RaycastHit hit;
    lastFrom_ = origin;
    lastTo_ = origin + direction.normalized() * range;
    if (!world().physics().raycast(origin, direction, range, hit, engine::kAllLayers, &shooter)) return false;
    lastTo_ = hit.point;
    if (hitOut) *hitOut = hit;
    // Comes after lastTo_ and hitOut are filled, so a spared hit still reports where it landed
    // although the result is false.
    if (spare && engine::isWithin(hit.collider->gameObject(), *spare)) return false;
    auto* target = hit.collider->gameObject().getComponent<fps::Damageable>();
    if (!target) return false;
    target->applyDamage(damage, fps::HitInfo{hit.point, direction.normalized(), &shooter});
    return true;
}

}  // namespace squad
