// hit_box.h: a part of a soldier that shots can hit, and how much each hit there hurts.
#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/lifetime.h"
#include "platform/engine/physics.h"
#include "platform/fps/damageable.h"

namespace squad {

class Health;

// Hit boxes live on their own layer while the soldier lives, so a game can tell them from
// the level's boxes; the game's death step moves them to the default layer.
inline constexpr int kHitBoxLayer = 10;
// The layer of a soldier's model, whose collider a fallen soldier lies as.
inline constexpr int kFallenLayer = 11;

// Sits next to a BoxCollider on a body part. Damage that reaches it goes to the soldier's
// health multiplied by `damageMultiplier` (head highest, legs lowest).
class HitBox : public engine::Behaviour<HitBox>, public fps::Damageable {
public:
    static constexpr std::string_view kClassName = "HitBox";

    float damageMultiplier = 1.0f;
    engine::WeakRef<Health> health;

    void applyDamage(float amount, const fps::HitInfo& hit) override;

    // The death notice: the soldier's kill routine sends it to every one of its hit boxes once,
    // in the frame the soldier dies. Nothing happens here; a game's subclass adds its steps.
    virtual void onDeathNotice() {}

    // The collider this hit box sits next to, if it still has one.
    engine::BoxCollider* collider() const;

    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace squad
