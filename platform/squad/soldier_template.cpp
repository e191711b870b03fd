// soldier_template.cpp: the soldier's objects, components and the links between them.
#include "platform/squad/soldier_template.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/palette.h"
#include "platform/engine/physics.h"
#include "platform/engine/render_model.h"
#include "platform/engine/ui.h"
#include "platform/squad/aim_rotation.h"
#include "platform/squad/ragdoll_body.h"
#include "platform/squad/shot_signals.h"
#include "platform/squad/skeleton.h"
#include "platform/squad/soldier_ai.h"
#include "platform/squad/soldier_gun.h"
#include "platform/squad/soldier_idle.h"
#include "platform/squad/soldier_pose.h"

namespace squad {

namespace {
// Builds a soldier as a tree of objects from fixed tables of hit boxes, joints and look parts, in
// two forms: a working template with its components linked together, and a bare figure that has
// only the look. Both create the bones first and then hand them to the same dressing step, which
// finds its parents by name, so bones must exist before joints and joints before the parts they
// carry. A last function goes the other way and collects the working parts of a soldier from its
// root.
engine::GameObject& part(engine::Scene& scene, std::string_view name, engine::GameObject& parent,
                         engine::Vec3 localPosition) {
    engine::GameObject& o = scene.create(std::string(name), &parent);
    o.transform().setLocalPosition(localPosition);
    return o;
}

// Attaches what the factory returns, or a plain T when there is no factory or it returns null, so
// a caller can supply a derived type. The reference is taken before the move, which empties the
// pointer but leaves the object where it is.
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
    // A pointer to member lets the constant table say which option scales the part, while the
    // value is read from the options of each build.
    float SoldierOptions::*multiplier;
};
// Feet at 0, head top at 1.85 m; the eyes (SoldierAI::eyeHeight) sit inside the head box.
constexpr PartShape kShapes[] = {
    {parts::kHead, {0, 1.7f, 0}, {0.3f, 0.3f, 0.3f}, &SoldierOptions::headMultiplier},
    {parts::kBody, {0, 1.15f, 0}, {0.5f, 0.8f, 0.3f}, &SoldierOptions::bodyMultiplier},
    {parts::kLegs, {0, 0.375f, 0}, {0.4f, 0.75f, 0.3f}, &SoldierOptions::legsMultiplier},
};
// The skeleton at rest (skeleton.h): each joint where it sits in its parent's space. Feet at 0:
// the hips stand at 0.9 m over knees bent a little, as a soldier at the ready stands.
struct JointRest {
    Joint joint;
    engine::Vec3 at;
};
constexpr JointRest kSkeleton[] = {
    {Joint::Pelvis, {0, 0.92f, 0}},
    {Joint::Spine, {0, 0.06f, 0}},
    {Joint::Neck, {0, 0.54f, 0}},
    {Joint::Shoulders, {0, 0.44f, 0}},
    {Joint::ShoulderLeft, {-0.21f, -0.02f, 0}},
    {Joint::ElbowLeft, {0, -kUpperArm, 0}},
    {Joint::ShoulderRight, {0.21f, -0.02f, 0}},
    {Joint::ElbowRight, {0, -kUpperArm, 0}},
    {Joint::HipLeft, {-0.11f, -0.02f, 0}},
    {Joint::KneeLeft, {0, -kThigh, 0}},
    {Joint::AnkleLeft, {0, -kShin, 0}},
    {Joint::HipRight, {0.11f, -0.02f, 0}},
    {Joint::KneeRight, {0, -kThigh, 0}},
    {Joint::AnkleRight, {0, -kShin, 0}},
};
// Where the hands hold the rifle, in the shoulder line's space: the right on the grip, the left
// under the handguard. The arms are bent to reach them once, when the soldier is built.
constexpr engine::Vec3 kGripRight{0.05f, -0.07f, 0.24f};
constexpr engine::Vec3 kGripLeft{0.0f, -0.05f, 0.46f};

// The soldier's look: parts built around the hit boxes, each a child of the joint it belongs
// to, so the pose and the fall of `Model` carry them. Few materials, so copies draw together;
// rounded shapes cost many triangles a copy, so only the torso, thighs, face and helmet have
// them, the thinner limbs are cylinders.
struct LookPart {
    Joint joint;
    std::string_view name;
    engine::MeshShape shape;
    engine::Vec3 at;  // in the joint's space
    engine::Vec3 size;
    engine::Color color;
    engine::Vec3 turn{};  // degrees
    bool glows = false;
};
namespace colour = engine::palette::world;
constexpr engine::MeshShape kBox = engine::MeshShape::Box;
constexpr engine::MeshShape kCyl = engine::MeshShape::Cylinder;
constexpr engine::MeshShape kBall = engine::MeshShape::Sphere;
constexpr engine::MeshShape kPill = engine::MeshShape::Capsule;
constexpr engine::Color kCloth = colour::kEnemyUniform;
constexpr engine::Color kGear = colour::kEnemyUniformDark;
constexpr engine::Color kLeather = colour::kBoots;
constexpr Joint kArms = Joint::Shoulders;
const LookPart kLook[] = {
    // Trousers and belt.
    {Joint::Pelvis, "lookHips", kBox, {0, -0.03f, 0}, {0.36f, 0.2f, 0.24f}, kGear},
    {Joint::Pelvis, "lookBelt", kBox, {0, 0.06f, 0}, {0.38f, 0.07f, 0.26f}, kLeather},
    // The torso narrows to the waist; the vest, its pouches, the straps of the webbing and the
    // pack on the back give the silhouette its bulk.
    {Joint::Spine, "lookTorso", kPill, {0, 0.25f, 0}, {0.44f, 0.6f, 0.25f}, kCloth},
    {Joint::Spine, "lookVest", kBox, {0, 0.27f, 0.01f}, {0.4f, 0.32f, 0.28f}, kGear},
    {Joint::Spine, "lookPouches", kBox, {0, 0.15f, 0.14f}, {0.3f, 0.1f, 0.06f}, kGear},
    {Joint::Spine, "lookStrapLeft", kBox, {-0.11f, 0.3f, 0}, {0.05f, 0.4f, 0.29f}, kLeather},
    {Joint::Spine, "lookStrapRight", kBox, {0.11f, 0.3f, 0}, {0.05f, 0.4f, 0.29f}, kLeather},
    {Joint::Spine, "lookPack", kBox, {0, 0.28f, -0.16f}, {0.26f, 0.28f, 0.1f}, kGear},
    // A faint glow, so the enemy still reads in the shade of a wall.
    {Joint::Spine, "lookVestBand", kBox, {0, 0.37f, 0.01f}, {0.41f, 0.05f, 0.29f}, colour::kEnemyBand, {}, true},
    // Neck, face and the rounded helmet with its brim and band.
    {Joint::Neck, "lookNeck", kCyl, {0, 0.04f, 0}, {0.1f, 0.1f, 0.1f}, colour::kSkin},
    {Joint::Neck, "lookFace", kBall, {0, 0.13f, 0.01f}, {0.18f, 0.22f, 0.2f}, colour::kSkin},
    {Joint::Neck, "lookHelmet", kBall, {0, 0.2f, -0.005f}, {0.27f, 0.21f, 0.29f}, colour::kHelmet},
    {Joint::Neck, "lookHelmetBrim", kCyl, {0, 0.165f, -0.005f}, {0.29f, 0.03f, 0.31f}, colour::kHelmet},
    {Joint::Neck, "lookHelmetBand", kCyl, {0, 0.19f, -0.005f}, {0.28f, 0.035f, 0.3f}, colour::kEnemyBand, {}, true},
    // Arms: tapered from the shoulder to the wrist.
    {Joint::ShoulderLeft,
     "lookUpperArmLeft",
     kCyl,
     {0, -kUpperArm * 0.5f, 0},
     {0.11f, kUpperArm + 0.08f, 0.11f},
     kCloth},
    {Joint::ShoulderRight,
     "lookUpperArmRight",
     kCyl,
     {0, -kUpperArm * 0.5f, 0},
     {0.11f, kUpperArm + 0.08f, 0.11f},
     kCloth},
    {Joint::ElbowLeft, "lookForearmLeft", kCyl, {0, -kForearm * 0.5f, 0}, {0.085f, kForearm + 0.04f, 0.085f}, kCloth},
    {Joint::ElbowRight, "lookForearmRight", kCyl, {0, -kForearm * 0.5f, 0}, {0.085f, kForearm + 0.04f, 0.085f}, kCloth},
    {Joint::ElbowLeft, "lookHandLeft", kBox, {0, -kForearm, 0}, {0.085f, 0.1f, 0.085f}, colour::kSkin},
    {Joint::ElbowRight, "lookHandRight", kBox, {0, -kForearm, 0}, {0.085f, 0.1f, 0.085f}, colour::kSkin},
    // The rifle, muzzle forward.
    {kArms, "lookRifle", kBox, {0.02f, 0.02f, 0.36f}, {0.06f, 0.09f, 0.56f}, colour::kGunMetal},
    {kArms, "lookRifleStock", kBox, {0.02f, -0.01f, 0.05f}, {0.05f, 0.11f, 0.14f}, colour::kGunMetal},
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
    // Legs: thigh wider than the shin, boots with a toe.
    {Joint::HipLeft, "lookThighLeft", kPill, {0, -kThigh * 0.5f, 0}, {0.17f, kThigh + 0.1f, 0.18f}, kGear},
    {Joint::HipRight, "lookThighRight", kPill, {0, -kThigh * 0.5f, 0}, {0.17f, kThigh + 0.1f, 0.18f}, kGear},
    {Joint::KneeLeft, "lookShinLeft", kCyl, {0, -kShin * 0.5f, 0}, {0.12f, kShin + 0.06f, 0.13f}, kGear},
    {Joint::KneeRight, "lookShinRight", kCyl, {0, -kShin * 0.5f, 0}, {0.12f, kShin + 0.06f, 0.13f}, kGear},
    {Joint::AnkleLeft, "lookBootLeft", kBox, {0, -0.025f, 0.04f}, {0.13f, 0.09f, 0.27f}, kLeather},
    {Joint::AnkleRight, "lookBootRight", kBox, {0, -0.025f, 0.04f}, {0.13f, 0.09f, 0.27f}, kLeather},
    {Joint::AnkleLeft, "lookBootTopLeft", kBox, {0, 0.04f, -0.01f}, {0.12f, 0.1f, 0.15f}, kLeather},
    {Joint::AnkleRight, "lookBootTopRight", kBox, {0, 0.04f, -0.01f}, {0.12f, 0.1f, 0.15f}, kLeather},
};

// Bends an arm from its shoulder to `hand` (both in the shoulder line's space), the elbow out
// and down, and turns the shoulder and elbow joints so the arm's parts run along it.
void bendArm(engine::GameObject& shoulder, engine::GameObject& elbow, engine::Vec3 hand, float outward) {
    const engine::Vec3 from = shoulder.transform().localPosition();
    engine::Vec3 toHand = hand - from;
    const float d = std::clamp(toHand.length(), 0.05f, kUpperArm + kForearm - 1e-3f);
    const engine::Vec3 u = toHand.normalized();
    const float along = (kUpperArm * kUpperArm - kForearm * kForearm + d * d) / (2 * d);
    const float off = std::sqrt(std::max(0.0f, kUpperArm * kUpperArm - along * along));
    engine::Vec3 pole{outward, -1.0f, -0.3f};
    pole = (pole - u * engine::dot(pole, u)).normalized();
    const engine::Vec3 at = from + u * along + pole * off;
    const engine::Quat upper = rotationBetween({0, -1, 0}, at - from);
    shoulder.transform().setLocalRotation(upper);
    elbow.transform().setLocalRotation(upper.inverse() * rotationBetween({0, -1, 0}, from + u * d - at));
}

void dressSoldier(engine::Scene& scene, engine::GameObject& model) {
    std::array<engine::GameObject*, kJointCount> built{};
    for (const JointRest& j : kSkeleton) {
        engine::GameObject& parent =
            j.joint == Joint::Pelvis ? model : *built[static_cast<std::size_t>(jointParent(j.joint))];
        built[static_cast<std::size_t>(j.joint)] = &part(scene, jointName(j.joint), parent, j.at);
    }
    auto joint = [&](Joint j) -> engine::GameObject& { return *built[static_cast<std::size_t>(j)]; };
    bendArm(joint(Joint::ShoulderLeft), joint(Joint::ElbowLeft), kGripLeft, -1.0f);
    bendArm(joint(Joint::ShoulderRight), joint(Joint::ElbowRight), kGripRight, 1.0f);
    for (const LookPart& p : kLook) {
        engine::GameObject& o = part(scene, p.name, joint(p.joint), p.at);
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
    ragdoll.pivot = {0, 0, -ragdoll.footEdge};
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
    for (int i = 0; i < kJointCount; ++i)
        pose.joints[static_cast<std::size_t>(i)] = model.findChild(jointName(static_cast<Joint>(i)));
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
    dressSoldier(scene, parent);
    auto& idle = parent.addComponent<SoldierIdle>();
    idle.spine = parent.findChild(joints::kSpine);
    idle.neck = parent.findChild(joints::kNeck);
}

// Looks everything up afresh by type and name, so it works on any soldier with this layout; a
// component that is not there comes back null.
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
