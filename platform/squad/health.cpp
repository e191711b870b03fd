// health.cpp: hits, the death check and the kill routine.
#include "platform/squad/health.h"

#include <cmath>
#include <functional>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/squad/aim_rotation.h"
#include "platform/squad/hit_box.h"
#include "platform/squad/ragdoll_body.h"
#include "platform/squad/soldier_ai.h"
#include "platform/squad/soldier_gun.h"

namespace squad {

void Health::applyDamage(float amount, const fps::HitInfo& hit) {
    if (!(amount >= 0)) amount = 0;  // not a number, or a heal in disguise
    bool wasAlive = alive();
    if (wasAlive) {
        ++hitsTaken_;
        const engine::Vec3 d = hit.direction;
        lastHitDirection_ = std::isfinite(d.x) && std::isfinite(d.y) && std::isfinite(d.z) ? d : engine::Vec3{};
    }
    currentHealth -= amount;
    if (currentHealth <= 0) {
        deathCheck();
        return;
    }
    if (wasAlive)
        if (SoldierAI* brain = ai.get()) brain->onHit(hit);
}

bool Health::alive() const { return enabled() && !dying_ && currentHealth > 0; }

std::vector<HitBox*> Health::hitBoxes() const {
    std::vector<HitBox*> out;
    std::function<void(const engine::GameObject&)> walk = [&](const engine::GameObject& o) {
        for (HitBox* h : o.getComponents<HitBox>())
            if (h->health.get() == this) out.push_back(h);
        for (const engine::GameObject* ch : o.children()) walk(*ch);
    };
    walk(gameObject());
    return out;
}

void Health::deathCheck() {
    killRoutine();
    if (SoldierAI* brain = ai.get()) brain->kill();
    // Also when the kill routine was skipped (health switched off beforehand): the AI is dead
    // either way, and a body must not be found as a living enemy.
    // Written once: a tag write makes every look-up by tag search again.
    if (!(gameObject().tag == deadTag)) gameObject().tag = deadTag;
    setEnabled(false);
}

void Health::killRoutine() {
    if (!enabled() || dying_) return;
    dying_ = true;
    for (auto& body : ragdollBodies)
        if (RagdollBody* b = body.get()) {
            b->fallAlong(lastHitDirection_);
            b->isKinematic = false;
        }
    for (auto& collider : ragdollColliders)
        if (engine::BoxCollider* c = collider.get()) c->setEnabled(true);
    for (HitBox* box : hitBoxes()) box->onDeathNotice();
    if (!deathClip.empty()) world().audio().playOneShotAt(deathClip, deathVolume, transform().position());

    onKilled();

    if (AimRotation* a = aimRotation.get()) a->setEnabled(false);
    if (engine::Animator* a = animator.get()) a->setEnabled(false);
    if (SoldierGun* g = gun.get()) g->setEnabled(false);
    setEnabled(false);
}

void Health::remapReferences(const engine::CloneMap& map) {
    for (auto& body : ragdollBodies) body = map.map(body);
    for (auto& collider : ragdollColliders) collider = map.map(collider);
    aimRotation = map.map(aimRotation);
    animator = map.map(animator);
    gun = map.map(gun);
    ai = map.map(ai);
}

}  // namespace squad
