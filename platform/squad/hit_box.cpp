// hit_box.cpp: forwarding a hit to the soldier's health.
#include "platform/squad/hit_box.h"

#include "platform/engine/game_object.h"
#include "platform/squad/health.h"

namespace squad {

void HitBox::applyDamage(float amount, const fps::HitInfo& hit) {
    if (Health* h = health.get()) h->applyDamage(amount * damageMultiplier, hit);
}

engine::BoxCollider* HitBox::collider() const { return gameObject().getComponent<engine::BoxCollider>(); }

void HitBox::remapReferences(const engine::CloneMap& map) { health = map.map(health); }

}  // namespace squad
