// fly_over.cpp: a camera shot that glides along a few waypoints, always looking at one spot.
#include "presentation/fly_over.h"

#include <cmath>

#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace presentation {

void FlyOver::onUpdate() {
    elapsed_ += world().time().deltaTime;
    place();
}

void FlyOver::place() {
    if (waypoints.empty()) return;
    const float leg = secondsPerLeg > 0.1f ? secondsPerLeg : 0.1f;
    const double legs = elapsed_ / leg;
    const std::size_t n = waypoints.size();
    const std::size_t from = static_cast<std::size_t>(std::fmod(std::floor(legs), static_cast<double>(n)));
    const float t = static_cast<float>(legs - std::floor(legs));
    const float eased = t * t * (3 - 2 * t);  // slow into and out of each waypoint
    const engine::Vec3 at = engine::lerp(waypoints[from], waypoints[(from + 1) % n], eased);
    engine::Transform& tr = transform();
    tr.setLocalPosition(at);
    const engine::Vec3 look = lookAt - at;
    if (look.length() > 1e-3f) tr.setLocalRotation(engine::Quat::lookRotation(look));
}

}  // namespace presentation
