// aim_assist.cpp
#include "platform/fps/aim_assist.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/fps/damageable.h"

namespace fps {
namespace {

// Bends a look toward a nearby target in three steps. Each damageable collider's centre is
// measured as an angle from the eye's forward axis, the smallest angle with a clear ray wins, and
// its offset then drives the slowdown and the pull. No target is remembered between calls, so the
// choice is made afresh each time.
constexpr float kDegrees = 57.2957795f;

bool partOf(const engine::GameObject& object, const engine::GameObject& root) {
    for (const engine::GameObject* o = &object; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

}  // namespace

engine::Vec2 offsetFromAim(const engine::Transform& eye, engine::Vec3 point) {
    // Undoing the eye's rotation puts the point in eye space, where +z is forward: a local (1, 0,
    // 1) gives x = 45, y = 0.
    const engine::Vec3 d = eye.rotation().inverse() * (point - eye.position());
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    return {std::atan2(d.x, d.z) * kDegrees, std::atan2(d.y, flat) * kDegrees};
}

bool findAimTarget(engine::World& world, const engine::GameObject& shooter, const engine::Transform& eye,
                   const AimAssist& assist, engine::Vec2& offset) {
    const engine::Vec3 from = eye.position();
    const engine::Vec3 reach{assist.range, assist.range, assist.range};
    const engine::Bounds around{from - reach, from + reach};
    // Starts at the radius and shrinks to each accepted angle, so one test covers both the limit
    // and the closest so far.
    float best = assist.radius;
    bool found = false;
    for (engine::BoxCollider* c : world.physics().overlapBox(around, assist.targetLayers)) {
        engine::GameObject& target = c->gameObject();
        if (!target.getComponent<Damageable>() || partOf(target, shooter)) continue;
        const engine::Vec3 centre = c->worldBounds().center();
        const engine::Vec2 off = offsetFromAim(eye, centre);
        const float angle = std::hypot(off.x, off.y);
        const engine::Vec3 toward = centre - from;
        const float distance = toward.length();
        // The box's corners lie beyond the range, hence the distance test; its lower limit keeps
        // the division below away from zero.
        if (angle > best || distance > assist.range || distance < 1e-3f) continue;
        // Seen only if the first thing the ray meets is this target's own collider.
        engine::RaycastHit hit;
        if (!world.physics().raycast(from, toward * (1.0f / distance), distance + 0.5f, hit, engine::kAllLayers,
                                     &shooter) ||
            hit.collider != c)
            continue;
        best = angle;
        offset = off;
        found = true;
    }
    return found;
}

engine::Vec2 assistedLook(engine::World& world, const engine::GameObject& shooter, const engine::Transform& eye,
                          const AimAssist& assist, engine::Vec2 look) {
    engine::Vec2 offset;
    if (!assist.enabled || !findAimTarget(world, shooter, eye, assist, offset)) return look;
    if (std::hypot(offset.x, offset.y) <= assist.onTarget) look = look * assist.slowdown;
    // Measured after the slowdown: with the defaults, a 1 degree look right at a target 2 degrees
    // right drops to 0.6, the share is 0.072, and the result is 0.744.
    const float turned = std::hypot(look.x, look.y);
    const float share = std::clamp(assist.pull * turned, 0.0f, 1.0f);
    return look + offset * share;
}

}  // namespace fps
