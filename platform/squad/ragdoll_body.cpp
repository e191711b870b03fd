// ragdoll_body.cpp: the fall, on scaled time so a paused world holds the body mid-air.
#include "platform/squad/ragdoll_body.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/engine/game_object.h"
#include "platform/engine/physics.h"
#include "platform/engine/render_model.h"
#include "platform/engine/world.h"

namespace squad {

namespace {
// Parts are looked for this far above themselves, so a part that went into a block during one
// frame's turn still finds that block's top rather than the floor under it.
constexpr float kLookAbove = 0.6f;
constexpr float kLookDepth = 2.0f;
// The feet touch the ground while he stands: only a turn past this counts as landing.
constexpr float kLandsAfterDegrees = 20.0f;
constexpr float kTouching = 0.004f;

float sign(float v) { return v < 0 ? -1.0f : 1.0f; }
}  // namespace

engine::Vec3 lowestPointOf(const engine::MeshRenderer& mesh) {
    const engine::Transform& t = mesh.transform();
    const engine::Quat r = t.rotation();
    const engine::Vec3 half = mesh.size * 0.5f;
    // World up, seen from the part's own axes.
    const engine::Vec3 up = r.inverse() * engine::Vec3{0, 1, 0};
    engine::Vec3 local;
    auto ellipse = [&](engine::Vec3 radii) {
        const engine::Vec3 g = engine::scale(up, radii);
        const float l = g.length();
        return l > 1e-6f ? engine::scale(radii, g * (-1.0f / l)) : engine::Vec3{};
    };
    switch (mesh.shape) {
        case engine::MeshShape::Sphere:
            local = ellipse(half);
            break;
        case engine::MeshShape::Cylinder: {
            const engine::Vec3 rim = ellipse({half.x, 0, half.z});
            local = engine::Vec3{0, -sign(up.y) * half.y, 0} + rim;
            break;
        }
        case engine::MeshShape::Capsule: {
            const float radius = std::min(half.x, half.z);
            const float reach = std::max(0.0f, half.y - radius);
            local = engine::Vec3{0, -sign(up.y) * reach, 0} + ellipse({half.x, radius, half.z});
            break;
        }
        default:
            local = {-sign(up.x) * half.x, -sign(up.y) * half.y, -sign(up.z) * half.z};
            break;
    }
    return t.position() + r * (mesh.centre + local);
}

void RagdollBody::fallAlong(engine::Vec3 worldDirection) {
    engine::Vec3 d = transform().rotation().inverse() * worldDirection;
    d.y = 0;
    if (d.length() < 1e-3f) return;
    d = d.normalized();
    pivot = d * footEdge;
    axis = engine::cross({0, 1, 0}, d);
    // Whichever way round the engine turns, the top goes the way of the shot.
    if (engine::dot(engine::Quat::axisAngle(axis, 10) * engine::Vec3{0, 1, 0}, d) < 0) axis = axis * -1.0f;
}

void RagdollBody::tipTo(float degrees) {
    tipped_ = degrees;
    engine::Transform& t = transform();
    t.setLocalRotation((upright_ * engine::Quat::axisAngle(axis, tipped_)).normalized());
    // The pivot stays where it stood while the rest turns about it.
    t.setLocalPosition(uprightPosition_ + upright_ * pivot - t.localRotation() * pivot);
}

float RagdollBody::sunk() {
    const engine::GameObject* root = &gameObject();
    while (root->parent()) root = root->parent();
    const engine::Physics& physics = world().physics();
    float deepest = 0;
    std::function<void(const engine::GameObject&)> walk = [&](const engine::GameObject& o) {
        if (!o.activeInHierarchy()) return;
        if (const auto* mesh = o.getComponent<engine::MeshRenderer>(); mesh && mesh->enabled()) {
            const engine::Vec3 low = lowestPointOf(*mesh);
            engine::RaycastHit hit;
            if (physics.raycast(low + engine::Vec3{0, kLookAbove, 0}, {0, -1, 0}, kLookDepth, hit, engine::kAllLayers,
                                root))
                deepest = std::max(deepest, hit.point.y - low.y);
        }
        for (const engine::GameObject* ch : o.children()) walk(*ch);
    };
    walk(gameObject());
    return deepest;
}

void RagdollBody::onUpdate() {
    if (isKinematic || resting()) return;
    if (!fallStarted_) {
        fallStarted_ = true;
        upright_ = transform().localRotation();
        uprightPosition_ = transform().localPosition();
    }
    const float from = tipped_;
    float to = fallAngle;
    if (fallSeconds > 0)
        to = std::min(fallAngle, tipped_ + fallAngle / fallSeconds * static_cast<float>(world().time().deltaTime));
    tipTo(to);
    if (to > kLandsAfterDegrees && sunk() > kTouching) {
        // Landed during this frame's turn: back to where the first part just touches.
        float lo = from, hi = to;
        for (int i = 0; i < 10; ++i) {
            const float mid = 0.5f * (lo + hi);
            tipTo(mid);
            (sunk() > kTouching ? hi : lo) = mid;
        }
        tipTo(lo);
        rested_ = true;
        return;
    }
    if (tipped_ >= fallAngle) rested_ = true;
}

}  // namespace squad
