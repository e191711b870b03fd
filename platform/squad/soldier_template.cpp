// soldier_template.cpp: the soldier's objects, components and the links between them.
#include "platform/squad/soldier_template.h"

#include "platform/engine/physics.h"
#include "platform/engine/ui.h"
#include "platform/squad/aim_rotation.h"
#include "platform/squad/ragdoll_body.h"
#include "platform/squad/soldier_ai.h"
#include "platform/squad/soldier_gun.h"

namespace squad {

namespace {
engine::GameObject& part(engine::Scene& scene, std::string_view name, engine::GameObject& parent,
                         engine::Vec3 localPosition) {
    engine::GameObject& o = scene.create(std::string(name), &parent);
    o.transform().localPosition = localPosition;
    return o;
}

template <class T>
T& attach(engine::GameObject& o, const std::function<std::unique_ptr<T>()>& make) {
    std::unique_ptr<T> c = make ? make() : nullptr;
    if (!c) c = std::make_unique<T>();
    T& ref = *c;
    o.attach(std::move(c));
    return ref;
}

struct PartShape {
    std::string_view name;
    engine::Vec3 position;  // of the part's centre, above the feet
    engine::Vec3 size;
    float SoldierOptions::*multiplier;
};
// Feet at 0, head top at 1.85 m; the eyes (SoldierAI::eyeHeight) sit inside the head box.
constexpr PartShape kShapes[] = {
    {parts::kHead, {0, 1.7f, 0}, {0.3f, 0.3f, 0.3f}, &SoldierOptions::headMultiplier},
    {parts::kBody, {0, 1.15f, 0}, {0.5f, 0.8f, 0.3f}, &SoldierOptions::bodyMultiplier},
    {parts::kLegs, {0, 0.375f, 0}, {0.4f, 0.75f, 0.3f}, &SoldierOptions::legsMultiplier},
};
}  // namespace

engine::GameObject& buildSoldierTemplate(engine::Scene& scene, std::string name, std::string tag,
                                         const SoldierOptions& options) {
    engine::GameObject& root = scene.createTemplate(std::move(name));
    root.tag = std::move(tag);

    Health& health = attach<Health>(root, options.makeHealth);
    health.maxHealth = options.maxHealth;
    health.currentHealth = options.maxHealth;
    auto& ai = root.addComponent<SoldierAI>();
    ai.difficulty = options.difficulty;
    auto& aim = root.addComponent<AimRotation>();
    auto& gun = root.addComponent<SoldierGun>();
    auto& animator = root.addComponent<engine::Animator>();

    engine::GameObject& model = part(scene, parts::kModel, root, {});
    auto& ragdoll = model.addComponent<RagdollBody>();
    auto& ragdollCollider = model.addComponent<engine::BoxCollider>();
    ragdollCollider.center = {0, 0.925f, 0};
    ragdollCollider.size = {0.5f, 1.85f, 0.3f};
    ragdollCollider.setEnabled(false);

    for (const PartShape& shape : kShapes) {
        engine::GameObject& o = part(scene, shape.name, model, shape.position);
        o.layer = kHitBoxLayer;
        o.addComponent<engine::BoxCollider>().size = shape.size;
        HitBox& box = attach<HitBox>(o, options.makeHitBox);
        box.damageMultiplier = options.*shape.multiplier;
        box.health = &health;
    }

    health.ragdollBodies = {&ragdoll};
    health.ragdollColliders = {&ragdollCollider};
    health.aimRotation = &aim;
    health.animator = &animator;
    health.gun = &gun;
    health.ai = &ai;
    ai.gun = &gun;
    ai.aim = &aim;
    ai.animator = &animator;
    return root;
}

SoldierParts soldierParts(engine::GameObject& root) {
    SoldierParts p;
    p.root = &root;
    p.health = root.getComponent<Health>();
    p.ai = root.getComponent<SoldierAI>();
    p.aim = root.getComponent<AimRotation>();
    p.gun = root.getComponent<SoldierGun>();
    p.animator = root.getComponent<engine::Animator>();
    if (engine::GameObject* model = root.findChild(parts::kModel)) p.ragdoll = model->getComponent<RagdollBody>();
    auto box = [&](std::string_view n) {
        engine::GameObject* o = root.findChild(n);
        return o ? o->getComponent<HitBox>() : nullptr;
    };
    p.head = box(parts::kHead);
    p.body = box(parts::kBody);
    p.legs = box(parts::kLegs);
    return p;
}

}  // namespace squad
