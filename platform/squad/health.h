// health.h: a soldier's health, its death check, and the kill routine a game adds steps to.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/lifetime.h"
#include "platform/engine/physics.h"
#include "platform/engine/ui.h"
#include "platform/fps/damageable.h"

namespace squad {

class AimRotation;
class HitBox;
class RagdollBody;
class SoldierAI;
class SoldierGun;

// Sits on the soldier's root. After every hit that leaves health at 0 or less the death check
// runs: the kill routine, then the AI's own kill routine; then the root's tag becomes `deadTag`
// and this component switches off.
//
// The kill routine, in order:
//   1 if this component is already disabled (the soldier died before), nothing happens;
//   2 the listed ragdoll bodies stop being kinematic (falling along the last hit), the listed ragdoll colliders switch
//   on,
//     and every hit box of the soldier gets its death notice;
//   3 onKilled(): the game's own steps;
//   4 aim rotation, animator and gun switch off where present; this component switches off.
// So a soldier dies once, however often it is hit afterwards, and whatever finds enemies by tag
// (a radar, a game's target list) no longer finds the body.
//
// A game extends it through engine::Behaviour<EnemyHealth, squad::Health>, overriding
// onKilled() and listOperations() (call Health::listOperations first).
class Health : public engine::Behaviour<Health> {
public:
    static constexpr std::string_view kClassName = "Health";
    static constexpr std::string_view kDeadTag = "Dead";

    float maxHealth = 100.0f;
    float currentHealth = 100.0f;

    std::vector<engine::WeakRef<RagdollBody>> ragdollBodies;
    std::vector<engine::WeakRef<engine::BoxCollider>> ragdollColliders;
    engine::WeakRef<AimRotation> aimRotation;
    engine::WeakRef<engine::Animator> animator;
    engine::WeakRef<SoldierGun> gun;
    engine::WeakRef<SoldierAI> ai;
    // Played where the soldier falls, once, when the kill routine runs; empty: silent.
    std::string deathClip;
    float deathVolume = 1.0f;
    // The tag the body carries once it has fallen, in place of the living soldier's.
    std::string deadTag = std::string(kDeadTag);

    // One hit. A negative amount, or one that is not a number, counts as a hit of 0. A living
    // soldier that survives the hit is alerted to where it came from.
    void applyDamage(float amount, const fps::HitInfo& hit);

    // Enabled, not in the middle of dying, and health above 0.
    bool alive() const;
    // Hits taken so far and the way the last one travelled (zero when it did not say): what
    // the pose flinches from and the body falls along.
    int hitsTaken() const { return hitsTaken_; }
    engine::Vec3 lastHitDirection() const { return lastHitDirection_; }
    // The hit boxes of this soldier (this object and its descendants whose health is this one),
    // in hierarchy order: the receivers of the death notice.
    std::vector<HitBox*> hitBoxes() const;

    void remapReferences(const engine::CloneMap& map) override;

protected:
    // The game's steps of the kill routine: after the ragdoll and the death notices, before
    // the aim, animator, gun and this component switch off.
    virtual void onKilled() {}

private:
    void deathCheck();
    void killRoutine();

    bool dying_ = false;
    int hitsTaken_ = 0;
    engine::Vec3 lastHitDirection_{};  // a hit landing from inside onKilled() must not kill twice
};

}  // namespace squad
