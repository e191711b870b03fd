// flat_math.h: geometry on the ground plane, where soldiers walk and turn.
#pragma once

#include "platform/engine/math.h"

namespace squad {

// The vector with its height dropped.
inline engine::Vec3 flat(engine::Vec3 v) { return {v.x, 0, v.z}; }
inline float flatDistance(engine::Vec3 a, engine::Vec3 b) { return flat(a - b).length(); }
// Heading in degrees of a direction on the ground (0 = +Z, 90 = +X), as Quat::euler takes it.
float yawOf(engine::Vec3 direction);
// The signed turn from heading `from` to heading `to`, in -180..180 degrees.
float yawDelta(float fromDeg, float toDeg);
// Angle in degrees between two directions on the ground; 0 when either has no length there.
float flatAngle(engine::Vec3 a, engine::Vec3 b);

}  // namespace squad
