// soldier_template.cpp: the soldier's objects, components and the links between them.
#include "platform/squad/soldier_template.h"

#include "platform/engine/palette.h"
#include "platform/engine/physics.h"
#include "platform/engine/render_model.h"
#include "platform/engine/ui.h"
#include "platform/squad/aim_rotation.h"
#include "platform/squad/ragdoll_body.h"
#include "platform/squad/shot_signals.h"
#include "platform/squad/soldier_ai.h"
#include "platform/squad/soldier_gun.h"
#include "platform/squad/soldier_pose.h"

namespace squad {

namespace {
engine::GameObject& part(engine::Scene& scene, std::string_view name, engine::GameObject& parent,
                         engine::Vec3 localPosition) {
    engine::GameObject& o = scene.create(std::string(name), &parent);
    o.transform().setLocalPosition(localPosition);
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
// The joints the pose moves (soldier_pose.h), each under a bone: the shoulder line carries the
// arms and the rifle, the hips carry a leg and its boot each.
struct Joint {
    std::string_view bone;
    std::string_view name;
    engine::Vec3 at;  // in the bone's space
};
const Joint kJoints[] = {
    {parts::kBody, joints::kShoulders, {0, 0.26f, 0}},
    {parts::kLegs, joints::kHipLeft, {-0.1f, 0.36f, 0}},
    {parts::kLegs, joints::kHipRight, {0.1f, 0.36f, 0}},
};
// The soldier's look: flat-shaded parts built around the hit boxes, each a child of the bone or
// joint it belongs to, so the fall of `Model` carries them. Positions are in the bone's space.
struct LookPart {
    std::string_view parent;  // a bone or a joint
    std::string_view name;
    engine::MeshShape shape;
    engine::Vec3 at;
    engine::Vec3 size;
    engine::Color color;
    engine::Vec3 turn{};  // degrees
    bool glows = false;
};
namespace colour = engine::palette::world;
constexpr engine::MeshShape kBox = engine::MeshShape::Box;
constexpr engine::MeshShape kCyl = engine::MeshShape::Cylinder;
constexpr engine::MeshShape kBall = engine::MeshShape::Sphere;
constexpr std::string_view kArms = joints::kShoulders;
const LookPart kLook[] = {
    {parts::kHead, "lookFace", kBox, {0, -0.03f, 0}, {0.22f, 0.24f, 0.22f}, colour::kSkin},
    {parts::kHead, "lookHelmet", kBall, {0, 0.07f, 0}, {0.3f, 0.2f, 0.32f}, colour::kHelmet},
    // A faint glow, so the head still reads in the shade of a wall.
    {parts::kHead, "lookHelmetBand", kBox, {0, 0.05f, 0}, {0.31f, 0.04f, 0.33f}, colour::kEnemyBand, {}, true},
    {parts::kBody, "lookTorso", kBox, {0, 0.06f, 0}, {0.44f, 0.6f, 0.26f}, colour::kEnemyUniform},
    {parts::kBody, "lookVest", kBox, {0, 0.1f, 0.02f}, {0.4f, 0.36f, 0.28f}, colour::kEnemyUniformDark},
    {parts::kBody, "lookVestBand", kBox, {0, 0.2f, 0.02f}, {0.41f, 0.06f, 0.29f}, colour::kEnemyBand},
    {parts::kBody, "lookBelt", kBox, {0, -0.3f, 0}, {0.42f, 0.1f, 0.27f}, colour::kBoots},
    {kArms, "lookUpperArmLeft", kBox, {-0.29f, 0.14f, 0.02f}, {0.12f, 0.34f, 0.13f}, colour::kEnemyUniform},
    {kArms, "lookUpperArmRight", kBox, {0.29f, 0.14f, 0.02f}, {0.12f, 0.34f, 0.13f}, colour::kEnemyUniform},
    {kArms, "lookForearmLeft", kBox, {-0.2f, -0.02f, 0.2f}, {0.1f, 0.1f, 0.34f}, colour::kEnemyUniform, {0, 20, 0}},
    {kArms, "lookForearmRight", kBox, {0.2f, -0.02f, 0.18f}, {0.1f, 0.1f, 0.3f}, colour::kEnemyUniform, {0, -20, 0}},
    {kArms, "lookHandLeft", kBox, {-0.1f, 0.0f, 0.38f}, {0.08f, 0.09f, 0.09f}, colour::kSkin},
    {kArms, "lookHandRight", kBox, {0.1f, -0.04f, 0.3f}, {0.08f, 0.09f, 0.09f}, colour::kSkin},
    // The rifle across the chest, muzzle forward.
    {kArms, "lookRifle", kBox, {0.02f, 0.02f, 0.36f}, {0.06f, 0.09f, 0.56f}, colour::kGunMetal},
    {kArms, "lookRifleBarrel", kCyl, {0.02f, 0.03f, 0.78f}, {0.03f, 0.3f, 0.03f}, colour::kGunMetal, {90, 0, 0}},
    {kArms,
     "lookRifleMagazine",
     kBox,
     {0.02f, -0.1f, 0.42f},
     {0.04f, 0.16f, 0.07f},
     colour::kGunMetalLight,
     {15, 0, 0}},
    // Shown by the pose for an instant per shot.
    {kArms, joints::kMuzzleFlash, kBall, {0.02f, 0.03f, 1.02f}, {0.14f, 0.14f, 0.24f}, colour::kMuzzleFlash, {}, true},
    {joints::kHipLeft, "lookLegLeft", kBox, {-0.1f, 0.04f, 0}, {0.17f, 0.68f, 0.2f}, colour::kEnemyUniformDark},
    {joints::kHipRight, "lookLegRight", kBox, {0.1f, 0.04f, 0}, {0.17f, 0.68f, 0.2f}, colour::kEnemyUniformDark},
    {joints::kHipLeft, "lookBootLeft", kBox, {-0.1f, -0.32f, 0.04f}, {0.18f, 0.12f, 0.3f}, colour::kBoots},
    {joints::kHipRight, "lookBootRight", kBox, {0.1f, -0.32f, 0.04f}, {0.18f, 0.12f, 0.3f}, colour::kBoots},
};

// `boneName` maps the hit boxes' names to the bones the parts go on.
void dressSoldier(
    engine::Scene& scene, engine::GameObject& model,
    std::string (*boneName)(std::string_view) = [](std::string_view n) { return std::string(n); }) {
    for (const Joint& j : kJoints)
        if (engine::GameObject* bone = model.findChild(boneName(j.bone))) part(scene, j.name, *bone, j.at);
    for (const LookPart& p : kLook) {
        engine::Vec3 at = p.at;
        engine::GameObject* parent = nullptr;
        for (const Joint& j : kJoints)
            if (j.name == p.parent) {
                parent = model.findChild(j.name);
                at = at - j.at;
            }
        if (!parent) parent = model.findChild(boneName(p.parent));
        if (!parent) continue;
        engine::GameObject& o = part(scene, p.name, *parent, at);
        o.transform().setLocalRotation(engine::Quat::euler(p.turn));
        auto& mesh = o.addComponent<engine::MeshRenderer>();
        mesh.shape = p.shape;
        mesh.size = p.size;
        mesh.material.color = p.color;
        mesh.material.emissive = p.glows;
        if (p.name == joints::kMuzzleFlash) {
            mesh.castsShadow = false;
            mesh.setEnabled(false);
        }
    }
}
// The aim line reads as a laser sight: the enemy's warm band colour, brighter.
constexpr engine::Color kAimLineColour = engine::palette::rgb(255, 70, 40);

engine::GameObject& signalLine(engine::Scene& scene, engine::GameObject& root, std::string_view name,
                               engine::Color color) {
    engine::GameObject& o = part(scene, name, root, {});
    auto& mesh = o.addComponent<engine::MeshRenderer>();
    mesh.shape = kBox;
    mesh.material.color = color;
    mesh.material.emissive = true;
    mesh.castsShadow = false;
    o.hide();
    return o;
}
}  // namespace

engine::GameObject& buildSoldierTemplate(engine::Scene& scene, std::string name, std::string tag,
                                         const SoldierOptions& options) {
    engine::GameObject& root = scene.createTemplate(std::move(name));
    root.tag = std::move(tag);

    Health& health = attach<Health>(root, options.makeHealth);
    health.maxHealth = options.maxHealth;
    health.currentHealth = options.maxHealth;
    health.deathClip = options.deathClip;
    auto& ai = root.addComponent<SoldierAI>();
    ai.difficulty = options.difficulty;
    ai.tuning = options.tuning;
    auto& aim = root.addComponent<AimRotation>();
    auto& gun = root.addComponent<SoldierGun>();
    gun.shotClip = options.shotClip;
    gun.damage = options.shotDamage;
    gun.fireInterval = options.fireInterval;
    auto& animator = root.addComponent<engine::Animator>();

    engine::GameObject& model = part(scene, parts::kModel, root, {});
    model.layer = kFallenLayer;
    auto& ragdoll = model.addComponent<RagdollBody>();
    // Shot from the front, he falls on his back, rolling over the heels of his boots.
    ragdoll.axis = {-1, 0, 0};
    ragdoll.pivot = {0, 0, -0.15f};
    auto& ragdollCollider = model.addComponent<engine::BoxCollider>();
    ragdollCollider.setCenter({0, 0.925f, 0});
    ragdollCollider.setSize({0.5f, 1.85f, 0.3f});
    ragdollCollider.setEnabled(false);

    for (const PartShape& shape : kShapes) {
        engine::GameObject& o = part(scene, shape.name, model, shape.position);
        o.layer = kHitBoxLayer;
        o.addComponent<engine::BoxCollider>().setSize(shape.size);
        HitBox& box = attach<HitBox>(o, options.makeHitBox);
        box.damageMultiplier = options.*shape.multiplier;
        box.health = &health;
    }

    dressSoldier(scene, model);

    auto& pose = root.addComponent<SoldierPose>();
    pose.shoulders = model.findChild(joints::kShoulders);
    pose.hipLeft = model.findChild(joints::kHipLeft);
    pose.hipRight = model.findChild(joints::kHipRight);
    pose.muzzleFlash = model.findChild(joints::kMuzzleFlash);
    pose.gun = &gun;
    pose.aim = &aim;
    pose.health = &health;

    auto& signals = root.addComponent<ShotSignals>();
    signals.ai = &ai;
    signals.gun = &gun;
    signals.muzzle = pose.muzzleFlash;
    signals.aimLine = &signalLine(scene, root, signals::kAimLine, kAimLineColour);
    signals.tracer = &signalLine(scene, root, signals::kTracer, colour::kMuzzleFlash);
    pose.signals = &signals;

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

void buildSoldierFigure(engine::Scene& scene, engine::GameObject& parent) {
    auto figureName = [](std::string_view n) { return "figure" + std::string(n); };
    for (const PartShape& shape : kShapes) part(scene, figureName(shape.name), parent, shape.position);
    dressSoldier(scene, parent, figureName);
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
