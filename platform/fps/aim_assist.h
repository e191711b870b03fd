// aim_assist.h: the help a thumb gets with aiming: a light pull toward a soldier near the
// crosshair and a slower look while the crosshair is on one. A mouse aims well enough alone.
#pragma once

#include <cstdint>

#include "platform/engine/math.h"
#include "platform/engine/physics.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace fps {

struct AimAssist {
    bool enabled = true;    // for touch; the mouse never gets it
    float radius = 7.0f;    // degrees from the crosshair within which a target pulls
    float onTarget = 2.5f;  // degrees within which the look slows down
    float pull = 0.12f;     // share of the way to the target given per degree the thumb turns
    float slowdown = 0.6f;  // look speed over a target
    float range = 80.0f;    // metres
    // A thumb's shot that leaves within this of a target bends onto it (then the gun's spread
    // applies): on glass the finger hides what it aims at, and this is the help players expect.
    float magnetDegrees = 1.5f;
    // Targets: colliders on these layers whose object can be hurt (Damageable).
    std::uint32_t targetLayers = engine::kAllLayers;
};

// Where a target lies from the eye, in degrees: x right of the crosshair, y above it.
engine::Vec2 offsetFromAim(const engine::Transform& eye, engine::Vec3 point);

// The nearest target to the crosshair within the assist's radius that the eye can see (the
// physics ray from the eye reaches it first, so nothing behind a wall counts); `shooter`'s own
// colliders are ignored. Returns false when there is none.
bool findAimTarget(engine::World& world, const engine::GameObject& shooter, const engine::Transform& eye,
                   const AimAssist& assist, engine::Vec2& offset);

// The thumb's look for this frame (degrees, x right, y up) with the assist applied: slower over a
// target, and bent toward one near the crosshair in proportion to how far the thumb turns, so a
// still thumb is never moved.
engine::Vec2 assistedLook(engine::World& world, const engine::GameObject& shooter, const engine::Transform& eye,
                          const AimAssist& assist, engine::Vec2 look);

}  // namespace fps
