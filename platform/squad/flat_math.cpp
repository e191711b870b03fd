// flat_math.cpp: headings and ground-plane angles.
#include "platform/squad/flat_math.h"

#include <algorithm>
#include <cmath>

namespace squad {

// Turns ground directions into headings and measures the angles between them, in degrees.
float yawOf(engine::Vec3 d) { return std::atan2(d.x, d.z) * engine::kRadToDeg; }

float yawDelta(float fromDeg, float toDeg) {
    float d = std::fmod(toDeg - fromDeg, 360.0f);
    // From 170 to -170 the difference is -340, which becomes 20: the short way round.
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

float flatAngle(engine::Vec3 a, engine::Vec3 b) {
    engine::Vec3 fa = flat(a).normalized(), fb = flat(b).normalized();
    if (fa.lengthSquared() == 0 || fb.lengthSquared() == 0) return 0;
    // Rounding can push the dot product past 1, where acos gives NaN.
    return std::acos(std::clamp(engine::dot(fa, fb), -1.0f, 1.0f)) * engine::kRadToDeg;
}

}  // namespace squad
