// movement.cpp: one step of walking, with a knee-high probe for walls.
#include "platform/squad/movement.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/physics.h"
#include "platform/engine/world.h"
#include "platform/squad/flat_math.h"

namespace squad {

namespace {
// Moves a body one step along the ground toward a goal, probing the way with a ray before it
// commits. stepToward() caps the step, turns the body if asked, then tries the full step, its
// longer axis and its shorter axis in that order. If blocked() rejects all three, the body stays
// where it is.
constexpr float kProbeHeight = 0.5f;

bool blocked(engine::GameObject& body, engine::Vec3 from, engine::Vec3 step) {
    float len = step.length();
    // A step this short counts as free. Walking straight along X into a wall leaves a zero minor
    // axis, which passes and moves nothing.
    if (len < 1e-6f) return false;
    engine::RaycastHit hit;
    // The ray outruns the step by the body's radius: a 0.1 step is probed over 0.4.
    return body.world().physics().raycast(from + engine::Vec3{0, kProbeHeight, 0}, step, len + kBodyRadius, hit,
                                          engine::kAllLayers, &body);
}
}  // namespace

bool stepToward(engine::GameObject& body, engine::Vec3 goal, float maxStep, float arriveDistance, bool face) {
    engine::Transform& t = body.transform();
    engine::Vec3 here = t.position();
    engine::Vec3 toGoal = flat(goal - here);
    float distance = toGoal.length();
    if (distance <= arriveDistance) return true;
    if (!(maxStep > 0)) return false;
    engine::Vec3 step = toGoal.normalized() * std::min(maxStep, distance);
    if (face) t.setRotation(engine::Quat::euler(0, yawOf(toGoal), 0));
    if (blocked(body, here, step)) {
        // Slide along the wall on the axis that still gets somewhere, the longer one first.
        engine::Vec3 major{step.x, 0, 0}, minor{0, 0, step.z};
        if (std::abs(step.z) > std::abs(step.x)) std::swap(major, minor);
        if (!blocked(body, here, major))
            step = major;
        else if (!blocked(body, here, minor))
            step = minor;
        else
            return false;
    }
    t.setPosition(here + step);
    return flatDistance(t.position(), goal) <= arriveDistance;
}

}  // namespace squad
