// movement.h: walking on the ground toward a point without passing through solid boxes.
#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace squad {

// Half the width of a walking soldier, kept clear of walls.
inline constexpr float kBodyRadius = 0.3f;

// Moves `body` on the ground (its height is kept) toward `goal` by at most `maxStep`, turning
// it to face the way it walks when `face` is set. A box in the way is slid along (one axis at
// a time); a corner stops it. Returns true once the body is within `arriveDistance` of the goal.
bool stepToward(engine::GameObject& body, engine::Vec3 goal, float maxStep, float arriveDistance, bool face);

}  // namespace squad
