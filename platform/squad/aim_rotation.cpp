// aim_rotation.cpp: a capped turn toward the aim point each frame.
#include "platform/squad/aim_rotation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/squad/flat_math.h"
#include "platform/squad/squad_settings.h"

namespace squad {

// Turns the object about the vertical axis toward a stored aim point, by a capped amount each
// frame, and answers whether its heading is already close enough to a given point. Both work on
// ground directions, so height plays no part.
bool AimRotation::facing(engine::Vec3 p, float toleranceDegrees) const {
    const engine::Transform& t = transform();
    engine::Vec3 to = flat(p - t.position());
    if (to.lengthSquared() < 1e-8f) return true;
    return flatAngle(t.forward(), to) <= toleranceDegrees;
}

void AimRotation::onUpdate() {
    if (!aim_ || !aiEnabled(world())) return;
    engine::Transform& t = transform();
    engine::Vec3 to = flat(*aim_ - t.position());
    if (to.lengthSquared() < 1e-8f) return;
    float current = yawOf(t.forward());
    float delta = yawDelta(current, yawOf(to));
    float maxTurn = std::max(0.0f, turnSpeed) * static_cast<float>(world().time().deltaTime);
    // At 360 degrees per second a 0.02 s frame allows 7.2 degrees, so a 90-degree turn takes 13
    // frames.
    float turn = std::clamp(delta, -maxTurn, maxTurn);
    t.setRotation(engine::Quat::euler(0, current + turn, 0));
}

}  // namespace squad
