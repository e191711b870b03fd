// gun_models.cpp: each gun from a handful of flat-shaded parts, so they read apart at a glance:
// a stubby pistol, a revolver with its drum, a compact SMG, the rifle with a curved magazine,
// the heavy machine gun on a bipod, the long sniper rifle with its scope.
#include "platform/fps/gun_models.h"

#include <algorithm>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/palette.h"
#include "platform/engine/render_model.h"
#include "platform/engine/scene.h"
#include "platform/fps/gun_motion.h"
#include "platform/fps/gun_table.h"
#include "platform/fps/player_camera.h"
#include "platform/fps/weapons.h"

namespace fps {

namespace {

using engine::MeshShape;
using engine::Vec3;
namespace colour = engine::palette::world;

struct Part {
    MeshShape shape;
    Vec3 at;
    Vec3 size;  // a cylinder's Y is its length
    engine::Color color;
    Vec3 turn{};  // degrees; {90, 0, 0} lays a cylinder along the barrel
};

constexpr Vec3 kAlongBarrel{90, 0, 0};
constexpr MeshShape B = MeshShape::Box;
constexpr MeshShape C = MeshShape::Cylinder;

std::vector<Part> partsOf(int gun) {
    const auto metal = colour::kGunMetal;
    const auto light = colour::kGunMetalLight;
    const auto wood = colour::kGunWood;
    switch (gun) {
        case 0:  // pistol
            return {{B, {0, 0.0f, 0.03f}, {0.035f, 0.04f, 0.17f}, light},
                    {B, {0, -0.065f, -0.02f}, {0.032f, 0.1f, 0.05f}, metal, {-12, 0, 0}},
                    {C, {0, 0.005f, 0.125f}, {0.016f, 0.03f, 0.016f}, metal, kAlongBarrel}};
        case 1:  // revolver
            return {{C, {0, 0.01f, 0.02f}, {0.06f, 0.06f, 0.06f}, light, kAlongBarrel},
                    {C, {0, 0.02f, 0.14f}, {0.022f, 0.2f, 0.022f}, metal, kAlongBarrel},
                    {B, {0, -0.01f, -0.04f}, {0.03f, 0.05f, 0.06f}, metal},
                    {B, {0, -0.08f, -0.06f}, {0.034f, 0.11f, 0.045f}, wood, {-18, 0, 0}}};
        case 2:  // SMG
            return {{B, {0, 0, 0.05f}, {0.05f, 0.07f, 0.3f}, metal},
                    {C, {0, 0.01f, 0.27f}, {0.02f, 0.14f, 0.02f}, light, kAlongBarrel},
                    {B, {0, -0.12f, 0.08f}, {0.03f, 0.17f, 0.045f}, light},
                    {B, {0, -0.07f, -0.04f}, {0.03f, 0.09f, 0.04f}, metal, {-15, 0, 0}},
                    {B, {0, -0.01f, -0.2f}, {0.02f, 0.04f, 0.2f}, light}};
        case 3:  // assault rifle
            return {{B, {0, 0, 0.08f}, {0.055f, 0.08f, 0.42f}, metal},
                    {C, {0, 0.01f, 0.42f}, {0.022f, 0.26f, 0.022f}, metal, kAlongBarrel},
                    {B, {0, -0.13f, 0.12f}, {0.035f, 0.18f, 0.06f}, light, {18, 0, 0}},
                    {B, {0, 0.07f, 0.06f}, {0.02f, 0.05f, 0.16f}, metal},
                    {B, {0, -0.07f, -0.04f}, {0.034f, 0.1f, 0.045f}, metal, {-15, 0, 0}},
                    {B, {0, -0.02f, -0.26f}, {0.045f, 0.1f, 0.24f}, wood}};
        case 4:  // machine gun, heavy, on a bipod
            return {{B, {0, 0, 0.1f}, {0.08f, 0.11f, 0.55f}, metal},
                    {C, {0, 0.015f, 0.55f}, {0.04f, 0.36f, 0.04f}, metal, kAlongBarrel},
                    {B, {0.06f, -0.04f, 0.1f}, {0.08f, 0.1f, 0.12f}, light},  // the ammunition box
                    {C, {0.05f, -0.14f, 0.5f}, {0.015f, 0.22f, 0.015f}, light, {0, 0, 20}},
                    {C, {-0.05f, -0.14f, 0.5f}, {0.015f, 0.22f, 0.015f}, light, {0, 0, -20}},
                    {B, {0, -0.09f, -0.06f}, {0.04f, 0.11f, 0.05f}, metal, {-15, 0, 0}},
                    {B, {0, -0.03f, -0.32f}, {0.06f, 0.13f, 0.28f}, metal}};
        default:  // sniper rifle: long and thin, a scope on top
            return {{B, {0, 0, 0.05f}, {0.05f, 0.07f, 0.4f}, metal},
                    {C, {0, 0.01f, 0.55f}, {0.018f, 0.6f, 0.018f}, metal, kAlongBarrel},
                    {C, {0, 0.085f, 0.08f}, {0.045f, 0.3f, 0.045f}, colour::kGunMetal, kAlongBarrel},
                    {C, {0, 0.085f, 0.235f}, {0.058f, 0.04f, 0.058f}, light, kAlongBarrel},  // the lens end
                    {B, {0, -0.1f, 0.08f}, {0.03f, 0.1f, 0.05f}, metal},
                    {B, {0, -0.05f, -0.3f}, {0.05f, 0.13f, 0.34f}, wood}};
    }
}

}  // namespace

engine::Vec3 muzzlePoint(int gunIndex) {
    // The far end of the part that reaches furthest along the barrel.
    Vec3 tip{};
    for (const Part& p : partsOf(clampGunIndex(gunIndex))) {
        const float reach = p.at.z + (p.turn == kAlongBarrel ? p.size.y : p.size.z) / 2;
        if (reach > tip.z) tip = {p.at.x, p.at.y, reach};
    }
    return tip;
}

engine::Bounds gunModelBounds(int gunIndex) {
    const std::vector<Part> parts = partsOf(clampGunIndex(gunIndex));
    engine::Bounds box{parts.front().at, parts.front().at};
    for (const Part& p : parts) {
        // A cylinder laid along the barrel has its length on Z.
        Vec3 half = p.size * 0.5f;
        if (p.turn == kAlongBarrel) half = {half.x, half.z, half.y};
        box.min = {std::min(box.min.x, p.at.x - half.x), std::min(box.min.y, p.at.y - half.y),
                   std::min(box.min.z, p.at.z - half.z)};
        box.max = {std::max(box.max.x, p.at.x + half.x), std::max(box.max.y, p.at.y + half.y),
                   std::max(box.max.z, p.at.z + half.z)};
    }
    return box;
}

engine::GameObject& buildGunModel(engine::Scene& scene, std::string name, engine::GameObject* parent, int gunIndex) {
    engine::GameObject& holder = scene.create(std::move(name), parent);
    std::size_t i = 0;
    for (const Part& p : partsOf(clampGunIndex(gunIndex))) {
        engine::GameObject& o = scene.create("gunPart" + std::to_string(i++), &holder);
        o.transform().setLocalPosition(p.at);
        o.transform().setLocalRotation(engine::Quat::euler(p.turn));
        auto& mesh = o.addComponent<engine::MeshRenderer>();
        mesh.shape = p.shape;
        mesh.size = p.size;
        mesh.material.color = p.color;
        mesh.material.shininess = 0.5f;
    }
    return holder;
}

void GunInView::onUpdate() {
    engine::GameObject* camera = gameObject().parent();
    engine::GameObject* player = camera ? camera->parent() : nullptr;
    const Weapons* weapons = player ? player->getComponent<Weapons>() : nullptr;
    const int held = weapons ? weapons->currentGun() : 0;
    // A player looking through a scope sees no gun, so a scoped gun's model steps aside while the
    // view is zoomed; any other gun stays in sight, raised to the eye (GunMotion).
    const PlayerCamera* eye = camera ? camera->getComponent<PlayerCamera>() : nullptr;
    const bool zoomed =
        eye && eye->fieldOfView < eye->defaultFieldOfView - 0.5f && weapons && weapons->currentSpec().scoped;
    if (held == shown_ && zoomed == zoomed_) return;
    shown_ = held;
    zoomed_ = zoomed;
    const auto& models = gameObject().children();
    for (std::size_t i = 0; i < models.size(); ++i) models[i]->setActive(static_cast<int>(i) == held && !zoomed);
}

engine::GameObject& buildGunInView(engine::Scene& scene, engine::GameObject& camera) {
    engine::GameObject& view = scene.create(kGunInViewName, &camera);
    // Low and to the right, far enough out that the pistol is a hand's size on screen and the
    // rifles' stocks run off the corner; the barrel points into the screen, a touch inward.
    // Drawn at under life size: held at arm's length it would fill a phone's corner.
    view.transform().setLocalPosition({0.15f, -0.14f, 0.42f});
    view.transform().setLocalRotation(engine::Quat::euler(0, -2, 0));
    view.transform().setLocalScale({0.7f, 0.7f, 0.7f});
    for (int gun = 0; gun < kGunCount; ++gun) {
        engine::GameObject& model = buildGunModel(scene, "gunInViewModel[" + std::to_string(gun) + "]", &view, gun);
        for (engine::GameObject* part : model.children()) {
            auto* look = part->getComponent<engine::MeshRenderer>();
            look->castsShadow = false;
            look->inHand = true;
        }
        // A star of light just past the muzzle, shown for a moment per shot.
        engine::GameObject& flash = scene.create(kMuzzleFlashName, &model);
        flash.transform().setLocalPosition(muzzlePoint(gun) + Vec3{0, 0, 0.03f});
        flash.transform().setLocalRotation(engine::Quat::euler(0, 0, 45));
        auto& glow = flash.addComponent<engine::MeshRenderer>();
        glow.shape = MeshShape::Sphere;
        glow.size = {0.07f, 0.07f, 0.1f};
        glow.material.color = engine::palette::rgb(255, 214, 110);
        glow.material.emissive = true;
        glow.castsShadow = false;
        glow.inHand = true;
        flash.hide();
        model.hide();
    }
    view.addComponent<GunInView>();
    view.addComponent<GunMotion>();
    return view;
}

}  // namespace fps
