// gun_models.cpp: each gun from a score of flat-shaded parts, so they read apart at a glance and
// as what they are: the pistol's slide over a polymer frame, the revolver's fluted drum and long
// barrel under a hammer, the compact SMG with its straight magazine and wire stock, the rifle in
// wood with a curved magazine, the machine gun's heavy barrel, belt box and bipod, and the long
// sniper rifle with its scope, bolt and olive stock.
#include "platform/fps/gun_models.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/palette.h"
#include "platform/engine/scene.h"
#include "platform/fps/gun_motion.h"
#include "platform/fps/gun_table.h"
#include "platform/fps/player_camera.h"
#include "platform/fps/weapons.h"

namespace fps {

namespace {

using engine::MeshShape;
using engine::Vec3;
using F = GunFinish;
using R = GunPartRole;

constexpr Vec3 kAlongBarrel{90, 0, 0};
constexpr MeshShape B = MeshShape::Box;
constexpr MeshShape C = MeshShape::Cylinder;
constexpr MeshShape S = MeshShape::Sphere;

GunPart box(Vec3 at, Vec3 size, F finish, Vec3 turn = {}, R role = R::Body) {
    return {B, at, size, finish, turn, role};
}
GunPart tube(Vec3 at, float diameter, float length, F finish, R role = R::Body) {
    return {C, at, {diameter, length, diameter}, finish, kAlongBarrel, role};
}
// A round rod from one point to another, for bipod legs, rods and handles.
GunPart rod(Vec3 from, Vec3 to, float diameter, F finish, R role = R::Body) {
    const Vec3 along = to - from;
    const Vec3 f = along.normalized();
    // The yaw and pitch that lay +Z along the rod; a cylinder runs along its Y, which the
    // quarter turn about X lays on Z first.
    const float yaw = std::atan2(f.x, f.z) * engine::kRadToDeg;
    const float pitch = -std::asin(std::clamp(f.y, -1.0f, 1.0f)) * engine::kRadToDeg;
    return {C, from + along * 0.5f, {diameter, along.length(), diameter}, finish, {pitch + 90, yaw, 0}, role};
}

std::vector<GunPart> pistol() {
    return {
        box({0, -0.012f, 0.038f}, {0.028f, 0.024f, 0.16f}, F::Polymer),            // frame
        box({0, -0.027f, 0.09f}, {0.022f, 0.008f, 0.05f}, F::Polymer),             // rail under the muzzle
        box({0, -0.068f, -0.03f}, {0.03f, 0.1f, 0.046f}, F::Polymer, {14, 0, 0}),  // grip
        box({0, -0.018f, -0.055f}, {0.026f, 0.016f, 0.024f}, F::Polymer),          // beavertail
        box({0, -0.044f, 0.028f}, {0.02f, 0.006f, 0.05f}, F::Polymer),             // trigger guard
        box({0, -0.034f, 0.052f}, {0.02f, 0.024f, 0.006f}, F::Polymer),
        box({0, -0.032f, 0.018f}, {0.006f, 0.018f, 0.006f}, F::Steel),            // trigger
        box({0, 0.02f, -0.066f}, {0.01f, 0.016f, 0.01f}, F::Steel, {-20, 0, 0}),  // hammer
        box({0, 0.014f, 0.036f}, {0.031f, 0.03f, 0.19f}, F::Steel, {}, R::Slide),
        box({0, 0.014f, -0.035f}, {0.0325f, 0.022f, 0.03f}, F::BrightSteel, {}, R::Slide),       // grip serrations
        box({0.0158f, 0.022f, 0.035f}, {0.002f, 0.012f, 0.032f}, F::BrightSteel, {}, R::Slide),  // ejection port
        box({0, 0.032f, -0.048f}, {0.022f, 0.008f, 0.008f}, F::Steel, {}, R::Slide),             // rear sight
        box({0, 0.032f, 0.122f}, {0.005f, 0.008f, 0.006f}, F::Steel, {}, R::Slide),              // front sight
        tube({0, 0.014f, 0.1325f}, 0.014f, 0.006f, F::BrightSteel, R::Slide),                    // barrel crown
        box({0, -0.07f, -0.032f}, {0.022f, 0.09f, 0.034f}, F::Steel, {14, 0, 0}, R::Magazine),
        box({0, -0.12f, -0.043f}, {0.032f, 0.01f, 0.05f}, F::Polymer, {14, 0, 0}, R::Magazine),  // base plate
    };
}

constexpr Vec3 kDrumCentre{0, 0.006f, 0.022f};

std::vector<GunPart> revolver() {
    std::vector<GunPart> parts{
        box({0, 0.004f, 0.012f}, {0.028f, 0.05f, 0.085f}, F::Steel),                     // frame
        box({0, 0.033f, 0.02f}, {0.02f, 0.01f, 0.075f}, F::Steel),                       // top strap
        tube({0, 0.02f, 0.13f}, 0.02f, 0.15f, F::Steel),                                 // barrel
        box({0, 0.004f, 0.125f}, {0.014f, 0.016f, 0.14f}, F::Steel),                     // ejector lug
        box({0, 0.032f, 0.13f}, {0.008f, 0.006f, 0.15f}, F::Steel),                      // rib
        box({0, 0.038f, 0.198f}, {0.005f, 0.012f, 0.01f}, F::BrightSteel),               // front sight
        box({0, 0.036f, -0.034f}, {0.01f, 0.02f, 0.014f}, F::BrightSteel, {-30, 0, 0}),  // hammer
        box({0, -0.058f, -0.05f}, {0.032f, 0.095f, 0.044f}, F::Wood, {22, 0, 0}),        // grip
        box({0, -0.03f, -0.032f}, {0.022f, 0.03f, 0.03f}, F::Steel, {22, 0, 0}),
        box({0, -0.032f, 0.006f}, {0.018f, 0.006f, 0.042f}, F::Steel),        // trigger guard
        box({0, -0.022f, -0.002f}, {0.006f, 0.02f, 0.006f}, F::BrightSteel),  // trigger
        tube(kDrumCentre, 0.052f, 0.046f, F::BrightSteel, R::Cylinder),
    };
    // Dark flutes between the chambers, so a turn of the drum can be seen.
    for (int k = 0; k < 6; ++k) {
        const float a = (30.0f + 60.0f * static_cast<float>(k)) * engine::kDegToRad;
        const Vec3 at = kDrumCentre + Vec3{std::sin(a), std::cos(a), 0} * 0.0235f;
        parts.push_back(box(at, {0.007f, 0.006f, 0.032f}, F::Steel, {0, 0, -a * engine::kRadToDeg}, R::Cylinder));
    }
    return parts;
}

std::vector<GunPart> smg() {
    return {
        box({0, 0, 0.05f}, {0.044f, 0.062f, 0.27f}, F::Polymer),                    // receiver
        box({0, 0.036f, 0.04f}, {0.024f, 0.01f, 0.2f}, F::Steel),                   // top rail
        tube({0, 0.008f, 0.22f}, 0.03f, 0.07f, F::Steel),                           // barrel nut
        tube({0, 0.008f, 0.275f}, 0.022f, 0.05f, F::BrightSteel),                   // muzzle
        box({0, 0.05f, 0.165f}, {0.006f, 0.02f, 0.008f}, F::Steel),                 // front sight
        box({0, 0.05f, -0.055f}, {0.022f, 0.016f, 0.01f}, F::Steel),                // rear sight
        box({0, -0.045f, 0.09f}, {0.036f, 0.03f, 0.046f}, F::Polymer),              // magazine well
        box({0, -0.072f, -0.035f}, {0.03f, 0.09f, 0.04f}, F::Polymer, {14, 0, 0}),  // grip
        box({0, -0.04f, 0.02f}, {0.022f, 0.006f, 0.05f}, F::Polymer),               // trigger guard
        box({0, -0.035f, 0.012f}, {0.006f, 0.016f, 0.006f}, F::Steel),              // trigger
        box({0, -0.03f, 0.155f}, {0.03f, 0.03f, 0.05f}, F::Polymer),                // front grip stub
        tube({-0.016f, 0, -0.16f}, 0.009f, 0.15f, F::Steel),                        // wire stock
        tube({0.016f, 0, -0.16f}, 0.009f, 0.15f, F::Steel),
        box({0, -0.012f, -0.24f}, {0.044f, 0.07f, 0.014f}, F::Polymer),                         // butt plate
        box({-0.028f, 0.012f, 0.12f}, {0.014f, 0.012f, 0.018f}, F::BrightSteel, {}, R::Slide),  // cocking handle
        box({0.0225f, 0.01f, 0.07f}, {0.002f, 0.02f, 0.045f}, F::BrightSteel, {}, R::Slide),    // bolt in the port
        box({0, -0.125f, 0.09f}, {0.026f, 0.15f, 0.034f}, F::Steel, {}, R::Magazine),
        box({0, -0.203f, 0.09f}, {0.032f, 0.008f, 0.04f}, F::Polymer, {}, R::Magazine),
    };
}

std::vector<GunPart> assaultRifle() {
    return {
        box({0, 0, 0.05f}, {0.048f, 0.066f, 0.26f}, F::Steel),                                   // receiver
        box({0, 0.036f, 0.04f}, {0.044f, 0.012f, 0.22f}, F::Steel),                              // dust cover
        box({0, -0.006f, 0.26f}, {0.054f, 0.054f, 0.16f}, F::Wood),                              // handguard
        box({0, 0.036f, 0.25f}, {0.036f, 0.022f, 0.13f}, F::Wood),                               // upper handguard
        box({0, 0.03f, 0.35f}, {0.026f, 0.03f, 0.03f}, F::Steel),                                // gas block
        tube({0, 0.012f, 0.43f}, 0.02f, 0.2f, F::Steel),                                         // barrel
        box({0, 0.05f, 0.48f}, {0.008f, 0.046f, 0.012f}, F::Steel),                              // front sight post
        box({0, 0.022f, 0.48f}, {0.026f, 0.022f, 0.02f}, F::Steel),                              // its base
        tube({0, 0.012f, 0.545f}, 0.03f, 0.04f, F::BrightSteel),                                 // muzzle brake
        box({0, 0.05f, 0.17f}, {0.03f, 0.016f, 0.03f}, F::Steel),                                // rear sight
        box({0, -0.075f, -0.04f}, {0.034f, 0.1f, 0.045f}, F::Polymer, {18, 0, 0}),               // grip
        box({0, -0.042f, 0.02f}, {0.024f, 0.006f, 0.06f}, F::Steel),                             // trigger guard
        box({0, -0.034f, 0.015f}, {0.006f, 0.018f, 0.006f}, F::Steel),                           // trigger
        box({0, -0.02f, -0.225f}, {0.04f, 0.072f, 0.29f}, F::Wood, {-3, 0, 0}),                  // stock
        box({0, -0.03f, -0.375f}, {0.044f, 0.1f, 0.012f}, F::Polymer),                           // butt plate
        box({0.032f, 0.012f, 0.125f}, {0.018f, 0.014f, 0.028f}, F::BrightSteel, {}, R::Slide),   // charging handle
        box({0.0245f, 0.008f, 0.085f}, {0.002f, 0.018f, 0.06f}, F::BrightSteel, {}, R::Slide),   // bolt carrier
        box({0, -0.075f, 0.115f}, {0.03f, 0.08f, 0.058f}, F::Steel, {-8, 0, 0}, R::Magazine),    // the curve's top
        box({0, -0.148f, 0.138f}, {0.03f, 0.075f, 0.055f}, F::Steel, {-28, 0, 0}, R::Magazine),  // and its foot
    };
}

std::vector<GunPart> machineGun() {
    return {
        box({0, 0, 0.06f}, {0.072f, 0.096f, 0.34f}, F::Steel),      // receiver
        box({0, 0.056f, 0.06f}, {0.066f, 0.018f, 0.2f}, F::Steel),  // feed cover
        tube({0, 0.015f, 0.31f}, 0.056f, 0.16f, F::Steel),          // barrel jacket
        tube({0, 0.015f, 0.5f}, 0.04f, 0.24f, F::Steel),            // heavy barrel
        tube({0, 0.015f, 0.64f}, 0.048f, 0.05f, F::BrightSteel),    // flash hider
        box({0, 0.055f, 0.6f}, {0.008f, 0.036f, 0.01f}, F::Steel),  // front sight
        box({0, 0.1f, 0.2f}, {0.014f, 0.014f, 0.12f}, F::Polymer),  // carrying handle
        box({0, 0.078f, 0.25f}, {0.012f, 0.034f, 0.012f}, F::Steel),
        box({0, 0.078f, 0.15f}, {0.012f, 0.034f, 0.012f}, F::Steel),
        box({0, -0.015f, 0.52f}, {0.05f, 0.024f, 0.03f}, F::Steel),  // bipod hinge
        rod({-0.012f, -0.02f, 0.52f}, {-0.07f, -0.2f, 0.55f}, 0.013f, F::Steel),
        rod({0.012f, -0.02f, 0.52f}, {0.07f, -0.2f, 0.55f}, 0.013f, F::Steel),
        box({-0.07f, -0.205f, 0.55f}, {0.02f, 0.01f, 0.03f}, F::Polymer),  // feet
        box({0.07f, -0.205f, 0.55f}, {0.02f, 0.01f, 0.03f}, F::Polymer),
        box({0, -0.09f, -0.06f}, {0.036f, 0.1f, 0.048f}, F::Polymer, {15, 0, 0}),                // grip
        box({0, -0.052f, 0.0f}, {0.026f, 0.006f, 0.06f}, F::Steel),                              // trigger guard
        box({0, -0.044f, -0.005f}, {0.006f, 0.018f, 0.006f}, F::Steel),                          // trigger
        box({0, -0.02f, -0.27f}, {0.054f, 0.1f, 0.32f}, F::Polymer),                             // stock
        box({0, -0.02f, -0.435f}, {0.06f, 0.12f, 0.014f}, F::Steel),                             // butt plate
        box({0.045f, 0.01f, 0.12f}, {0.018f, 0.016f, 0.03f}, F::BrightSteel, {}, R::Slide),      // cocking handle
        box({-0.012f, -0.105f, 0.1f}, {0.09f, 0.11f, 0.13f}, F::OlivePolymer, {}, R::Magazine),  // belt box
        box({-0.012f, -0.047f, 0.1f}, {0.094f, 0.01f, 0.134f}, F::Steel, {}, R::Magazine),       // its lid
        box({-0.045f, -0.02f, 0.1f}, {0.012f, 0.05f, 0.05f}, F::Brass, {}, R::Magazine),         // the belt
    };
}

std::vector<GunPart> sniperRifle() {
    return {
        tube({0, 0.008f, 0.05f}, 0.036f, 0.22f, F::Steel),                               // receiver
        box({0, -0.022f, 0.28f}, {0.048f, 0.042f, 0.26f}, F::OlivePolymer),              // fore-end
        box({0, -0.03f, 0.05f}, {0.05f, 0.044f, 0.22f}, F::OlivePolymer),                // stock under the action
        box({0, -0.045f, -0.12f}, {0.04f, 0.06f, 0.13f}, F::OlivePolymer, {-8, 0, 0}),   // wrist
        box({0, -0.045f, -0.3f}, {0.046f, 0.115f, 0.24f}, F::OlivePolymer),              // butt
        box({0, 0.025f, -0.27f}, {0.04f, 0.03f, 0.15f}, F::OlivePolymer),                // cheek rest
        box({0, -0.045f, -0.426f}, {0.05f, 0.12f, 0.014f}, F::Polymer),                  // butt pad
        box({0, -0.09f, -0.06f}, {0.032f, 0.08f, 0.042f}, F::OlivePolymer, {20, 0, 0}),  // grip
        box({0, -0.058f, 0.01f}, {0.024f, 0.006f, 0.05f}, F::Steel),                     // trigger guard
        box({0, -0.05f, 0.005f}, {0.006f, 0.016f, 0.006f}, F::Steel),                    // trigger
        tube({0, 0.01f, 0.52f}, 0.022f, 0.72f, F::Steel),                                // barrel
        tube({0, 0.01f, 0.895f}, 0.032f, 0.05f, F::BrightSteel),                         // muzzle brake
        tube({0, 0.085f, 0.06f}, 0.032f, 0.26f, F::Polymer),                             // scope tube
        tube({0, 0.085f, 0.215f}, 0.05f, 0.06f, F::Polymer),                             // objective bell
        tube({0, 0.085f, 0.246f}, 0.042f, 0.004f, F::Glass),                             // lens
        tube({0, 0.085f, -0.09f}, 0.042f, 0.05f, F::Polymer),                            // eyepiece
        {C, {0, 0.108f, 0.06f}, {0.02f, 0.018f, 0.02f}, F::Steel},                       // turrets
        rod({0.012f, 0.085f, 0.06f}, {0.03f, 0.085f, 0.06f}, 0.02f, F::Steel),
        box({0, 0.05f, 0.13f}, {0.018f, 0.04f, 0.02f}, F::Steel),  // scope rings
        box({0, 0.05f, -0.01f}, {0.018f, 0.04f, 0.02f}, F::Steel),
        tube({0, 0.008f, -0.075f}, 0.03f, 0.03f, F::BrightSteel, R::Slide),                          // bolt shroud
        rod({0.015f, 0.008f, -0.04f}, {0.055f, -0.01f, -0.045f}, 0.009f, F::BrightSteel, R::Slide),  // bolt handle
        {S, {0.058f, -0.012f, -0.045f}, {0.02f, 0.02f, 0.02f}, F::BrightSteel, {}, R::Slide},        // its knob
        box({0, -0.068f, 0.08f}, {0.03f, 0.044f, 0.07f}, F::Steel, {}, R::Magazine),
    };
}

const std::array<std::vector<GunPart>, kGunCount>& allParts() {
    static const std::array<std::vector<GunPart>, kGunCount> parts{pistol(),       revolver(),   smg(),
                                                                   assaultRifle(), machineGun(), sniperRifle()};
    return parts;
}

constexpr std::array<std::optional<Vec3>, kGunCount> kEjectPorts{{
    Vec3{0.017f, 0.022f, 0.035f},
    std::nullopt,
    Vec3{0.023f, 0.01f, 0.07f},
    Vec3{0.025f, 0.008f, 0.085f},
    Vec3{0.037f, 0.01f, 0.09f},
    Vec3{0.018f, 0.012f, 0.01f},
}};
constexpr std::array<float, kGunCount> kSlideTravel{0.035f, 0, 0.03f, 0.04f, 0.04f, 0.06f};

const char* holderName(GunPartRole role) {
    switch (role) {
        case R::Slide:
            return kGunSlideName;
        case R::Magazine:
            return kGunMagazineName;
        case R::Cylinder:
            return kGunCylinderName;
        case R::Body:
            break;
    }
    return nullptr;
}

// Where a moving group turns about: the drum about its own axle, the others about the origin.
Vec3 pivotOf(int gun, GunPartRole role) { return gun == 1 && role == R::Cylinder ? kDrumCentre : Vec3{}; }

void forEachMesh(engine::GameObject& o, const auto& fn) {
    if (auto* mesh = o.getComponent<engine::MeshRenderer>()) fn(*mesh);
    for (engine::GameObject* child : o.children()) forEachMesh(*child, fn);
}

}  // namespace

const std::vector<GunPart>& gunParts(int gunIndex) {
    return allParts()[static_cast<std::size_t>(clampGunIndex(gunIndex))];
}

engine::Material gunMaterial(GunFinish finish) {
    using engine::palette::rgb;
    engine::Material m;
    switch (finish) {
        case F::Steel:
            m.color = rgb(62, 66, 74), m.shininess = 0.75f;
            break;
        case F::BrightSteel:
            m.color = rgb(142, 148, 156), m.shininess = 0.9f;
            break;
        case F::Polymer:
            m.color = rgb(40, 42, 44), m.shininess = 0.12f;
            break;
        case F::OlivePolymer:
            m.color = rgb(98, 104, 66), m.shininess = 0.1f;
            break;
        case F::Wood:
            m.color = rgb(146, 88, 44), m.shininess = 0.35f;
            break;
        case F::Brass:
            m.color = rgb(206, 164, 74), m.shininess = 0.85f;
            break;
        case F::Glass:
            m.color = rgb(70, 120, 160), m.shininess = 1.0f;
            break;
    }
    return m;
}

bool isMetal(GunFinish finish) { return finish == F::Steel || finish == F::BrightSteel || finish == F::Brass; }

engine::Bounds gunPartBounds(const GunPart& p) {
    const engine::Quat q = engine::Quat::euler(p.turn);
    engine::Bounds box{p.at, p.at};
    const Vec3 h = p.size * 0.5f;
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) {
                const Vec3 c = p.at + q * Vec3{h.x * sx, h.y * sy, h.z * sz};
                box.min = {std::min(box.min.x, c.x), std::min(box.min.y, c.y), std::min(box.min.z, c.z)};
                box.max = {std::max(box.max.x, c.x), std::max(box.max.y, c.y), std::max(box.max.z, c.z)};
            }
    return box;
}

engine::Bounds gunModelBounds(int gunIndex) {
    const std::vector<GunPart>& parts = gunParts(gunIndex);
    engine::Bounds box = gunPartBounds(parts.front());
    for (const GunPart& p : parts) {
        const engine::Bounds b = gunPartBounds(p);
        box.min = {std::min(box.min.x, b.min.x), std::min(box.min.y, b.min.y), std::min(box.min.z, b.min.z)};
        box.max = {std::max(box.max.x, b.max.x), std::max(box.max.y, b.max.y), std::max(box.max.z, b.max.z)};
    }
    return box;
}

engine::Vec3 muzzlePoint(int gunIndex) {
    // The middle of the far face of the part that reaches furthest along the barrel.
    Vec3 tip{};
    for (const GunPart& p : gunParts(gunIndex)) {
        const float reach = gunPartBounds(p).max.z;
        if (reach > tip.z) tip = {p.at.x, p.at.y, reach};
    }
    return tip;
}

std::optional<engine::Vec3> ejectPort(int gunIndex) {
    return kEjectPorts[static_cast<std::size_t>(clampGunIndex(gunIndex))];
}

float slideTravel(int gunIndex) { return kSlideTravel[static_cast<std::size_t>(clampGunIndex(gunIndex))]; }

engine::GameObject& buildGunModel(engine::Scene& scene, std::string name, engine::GameObject* parent, int gunIndex) {
    const int gun = clampGunIndex(gunIndex);
    engine::GameObject& holder = scene.create(std::move(name), parent);
    std::size_t i = 0;
    for (const GunPart& p : gunParts(gun)) {
        engine::GameObject* group = &holder;
        const Vec3 pivot = pivotOf(gun, p.role);
        if (const char* groupName = holderName(p.role)) {
            group = holder.findChild(groupName);
            if (!group) {
                group = &scene.create(groupName, &holder);
                group->transform().setLocalPosition(pivot);
            }
        }
        engine::GameObject& o = scene.create("gunPart" + std::to_string(i++), group);
        o.transform().setLocalPosition(p.at - pivot);
        o.transform().setLocalRotation(engine::Quat::euler(p.turn));
        auto& mesh = o.addComponent<engine::MeshRenderer>();
        mesh.shape = p.shape;
        mesh.size = p.size;
        mesh.material = gunMaterial(p.finish);
    }
    if (const auto port = ejectPort(gun)) scene.create(kEjectPortName, &holder).transform().setLocalPosition(*port);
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
        forEachMesh(model, [](engine::MeshRenderer& look) {
            look.castsShadow = false;
            look.inHand = true;
        });
        // A hot core and a wider orange star just past the muzzle, shown for a moment per shot.
        engine::GameObject& flash = scene.create(kMuzzleFlashName, &model);
        flash.transform().setLocalPosition(muzzlePoint(gun) + Vec3{0, 0, 0.03f});
        flash.transform().setLocalRotation(engine::Quat::euler(0, 0, 45));
        const float grow = gun >= 3 ? 1.3f : 1.0f;
        auto& glow = flash.addComponent<engine::MeshRenderer>();
        glow.shape = MeshShape::Sphere;
        glow.size = Vec3{0.05f, 0.05f, 0.08f} * grow;
        glow.material.color = engine::palette::rgb(255, 244, 200);
        glow.material.emissive = true;
        for (int petal = 0; petal < 2; ++petal) {
            engine::GameObject& star = scene.create("muzzleFlashStar", &flash);
            star.transform().setLocalRotation(engine::Quat::euler(0, 0, 90.0f * static_cast<float>(petal)));
            auto& ray = star.addComponent<engine::MeshRenderer>();
            ray.size = Vec3{0.075f, 0.014f, 0.04f} * grow;
            ray.material.color = engine::palette::rgb(255, 184, 80);
            ray.material.emissive = true;
        }
        forEachMesh(flash, [](engine::MeshRenderer& look) {
            look.castsShadow = false;
            look.inHand = true;
        });
        flash.hide();
        model.hide();
    }
    view.addComponent<GunInView>();
    view.addComponent<GunMotion>();
    return view;
}

}  // namespace fps
