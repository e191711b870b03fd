// soldier_template.h: the enemy soldier as a template object, ready to be copied per enemy.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/squad/difficulty.h"
#include "platform/squad/health.h"
#include "platform/squad/hit_box.h"

namespace squad {

class AimRotation;
class RagdollBody;
class SoldierAI;
class SoldierGun;

// Names of the soldier's parts under its root.
namespace parts {
inline constexpr std::string_view kModel = "Model";  // the ragdoll: the body parts hang under it
inline constexpr std::string_view kHead = "Head";
inline constexpr std::string_view kBody = "Body";
inline constexpr std::string_view kLegs = "Legs";
}  // namespace parts

struct SoldierOptions {
    float maxHealth = 100.0f;
    float difficulty = 0.5f;
    float headMultiplier = 3.0f;
    float bodyMultiplier = 1.0f;
    float legsMultiplier = 0.5f;
    // The rifle: health taken per hit, and scaled seconds between shots.
    float shotDamage = 8.0f;
    float fireInterval = 0.4f;
    // Reaction, warm-up, aim and the fairness rules (difficulty.h).
    SoldierTuning tuning;
    // The game's own subclasses, when it adds steps to the kill routine or to the death
    // notice; plain Health and HitBox otherwise.
    std::function<std::unique_ptr<Health>()> makeHealth;
    std::function<std::unique_ptr<HitBox>()> makeHitBox;
    // The clips a soldier's shots and death play, placed in the world; empty: silent.
    std::string shotClip;
    std::string deathClip;
};

// Builds the soldier as a template of `scene` (never updated, hit or found; only copied with
// Scene::instantiate). The root, tagged `tag`, stands on its feet and carries Health,
// SoldierAI, AimRotation, SoldierGun, Animator, SoldierPose and ShotSignals; under it the Model
// (RagdollBody and a ragdoll collider that is off while alive) holds Head, Body and Legs, each a
// BoxCollider with a HitBox on kHitBoxLayer, and the skeleton (skeleton.h) that carries the
// drawn parts; the root holds the hidden aim line and tracer.
// Every reference between them is remapped in each copy.
engine::GameObject& buildSoldierTemplate(engine::Scene& scene, std::string name, std::string tag,
                                         const SoldierOptions& options = {});

// The parts of one soldier (a template or a copy), looked up from its root; null where missing.
struct SoldierParts {
    engine::GameObject* root = nullptr;
    Health* health = nullptr;
    SoldierAI* ai = nullptr;
    AimRotation* aim = nullptr;
    SoldierGun* gun = nullptr;
    engine::Animator* animator = nullptr;
    RagdollBody* ragdoll = nullptr;
    HitBox* head = nullptr;
    HitBox* body = nullptr;
    HitBox* legs = nullptr;
};
SoldierParts soldierParts(engine::GameObject& root);

// A soldier's look alone, without hit boxes or fighting behaviour (a menu's figure): bones
// named "figureHead", "figureBody" and "figureLegs" and the skeleton under `parent`, dressed as
// a fighting soldier, with a SoldierIdle on `parent` so he breathes and looks around.
void buildSoldierFigure(engine::Scene& scene, engine::GameObject& parent);

}  // namespace squad
